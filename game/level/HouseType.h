#pragma once

#include <cstdint>

namespace Halvex::Plink {

// The colour of cat a house belongs to (same values as CatType).
enum class HouseType : std::int32_t { Orange = 0, Green = 1, Purple = 2 };

}  // namespace Halvex::Plink
