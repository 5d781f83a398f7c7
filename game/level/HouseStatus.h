#pragma once

#include <cstdint>

namespace Halvex::Plink {

// Whether a house has been picked.
enum class HouseStatus : std::int32_t { Empty = 0, Selected = 1 };

}  // namespace Halvex::Plink
