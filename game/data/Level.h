#pragma once

#include <array>

#include "engine/storage/JsonRecord.h"

namespace Halvex::Plink {

// One catalogue entry as the player's progress shows it. The levels list
// reads the flags in this order: in progress, else passed, else unlocked
// (skipped), else locked.
struct Level {
    int id = -1;              // level index
    bool passed = false;      // won, not merely skipped
    bool inProgress = false;  // the current level
    bool unlocked = false;    // the player may start it

    void Win() { passed = true; }

    auto Fields() {
        return std::array{Engine::JsonField{"id", &id}, Engine::JsonField{"passed", &passed},
                          Engine::JsonField{"inProgress", &inProgress}, Engine::JsonField{"unlocked", &unlocked}};
    }
};

}  // namespace Halvex::Plink
