#pragma once

#include <cstdint>

namespace Halvex::Plink {

// Why the skin suggestion popup is open.
enum class SkinPopupSuggestType : std::int32_t { WhenUnlockWin = 0, WhenUnlockSkip = 1, WhenPlay = 2 };

}  // namespace Halvex::Plink
