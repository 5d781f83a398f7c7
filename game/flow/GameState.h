#pragma once

namespace Halvex::Plink {

// The app's state: SessionStart until the lobby has shown itself once.
enum class GameState {
    SessionStart = 0,
    GamePlay = 1,
};

}  // namespace Halvex::Plink
