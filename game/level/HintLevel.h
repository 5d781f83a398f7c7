#pragma once

#include <string>
#include <vector>

#include "game/level/HintItem.h"

namespace Halvex::Plink {

// The hint of one level, found by the level template's name (exact case).
struct HintLevel {
    std::string levelName;
    std::vector<HintItem> ListItems;
};

}  // namespace Halvex::Plink
