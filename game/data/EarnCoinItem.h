#pragma once

#include <string_view>

namespace Halvex::Plink {

// Where coins come from, as the coin analytics events name it.
class EarnCoinItem final {
public:
    EarnCoinItem() = delete;

    static constexpr std::string_view ShopRewarded = "shop_rewarded";   // a rewarded ad in the shop
    static constexpr std::string_view WinNormal = "level_win_free";     // a first win
    static constexpr std::string_view WinAgain = "level_win_again";     // a repeated win
    static constexpr std::string_view WinMultiply = "level_win_rewarded";  // multiplied win coins
};

}  // namespace Halvex::Plink
