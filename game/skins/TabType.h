#pragma once

#include <cstdint>

namespace Halvex::Plink {

// The skin shop's tabs.
enum class TabType : std::int32_t { None = -1, SkinCat = 0, SkinHouse = 1, Shop = 2 };

}  // namespace Halvex::Plink
