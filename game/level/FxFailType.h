#pragma once

#include <cstdint>

namespace Halvex::Plink {

// The effect a lost level shows.
enum class FxFailType : std::int32_t { FightCloud = 0, Electric = 1 };

}  // namespace Halvex::Plink
