#pragma once

#include <cstdint>

namespace Halvex::Plink {

// Which catalogue a skin belongs to. The numbers are compared and stored.
enum class SkinType : std::int32_t { Cat = 0, House = 1 };

}  // namespace Halvex::Plink
