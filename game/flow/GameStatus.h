#pragma once

namespace Halvex::Plink {

// Status of the level attempt under way.
enum class GameStatus {
    Playing = 0,
    Win = 1,
    Lose = 2,
    StageWaiting = 3,  // never set by the game
};

}  // namespace Halvex::Plink
