#pragma once

#include <vector>

#include "game/level/HintPosition.h"

namespace Halvex::Plink {

// The trail of one cat: from the cat's position to its kitten.
struct HintItem {
    int itemIndex = 0;  // index in the level's cat list
    std::vector<HintPosition> ListPos;
};

}  // namespace Halvex::Plink
