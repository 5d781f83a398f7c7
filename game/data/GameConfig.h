#pragma once

#include "game/data/RunningMode.h"

namespace Halvex::Plink {

// Game-wide configuration, read from content/config.json ("GameConfig").
// Read-only at run time.
struct GameConfig {
    RunningMode runningMode = RunningMode::Production;
    int levelCount = 40;                // playable levels; never negative
    float MinDistanceForMoving = 1.5f;  // world units between kept points of a simplified cat path
};

}  // namespace Halvex::Plink
