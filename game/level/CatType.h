#pragma once

#include <cstdint>

namespace Halvex::Plink {

// A cat's colour; kittens share it and it indexes ColorData.
enum class CatType : std::int32_t { Orange = 0, Green = 1, Purple = 2 };

}  // namespace Halvex::Plink
