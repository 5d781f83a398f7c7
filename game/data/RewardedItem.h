/*
 * Gathers the names of the places that offer a rewarded ad as compile-time strings, in a class
 * that cannot be instantiated, so callers share one spelling of each name.
 */
#pragma once

#include <string_view>

namespace Halvex::Plink {

// Rewarded ad placements.
class RewardedItem final {
public:
    RewardedItem() = delete;

    static constexpr std::string_view SkipLevel = "SkipLevel";
    static constexpr std::string_view ShowHint = "ShowHint";
    static constexpr std::string_view UnlockLevel = "UnlockLevel";
    static constexpr std::string_view ClaimCatSkin = "ClaimCatSkin";
    static constexpr std::string_view ClaimHouseSkin = "ClaimHouseSkin";
    static constexpr std::string_view EarnCoin = "EarnCoin";
    static constexpr std::string_view WinMultiplyCoin = "WinMultiplyCoin";
};

}  // namespace Halvex::Plink
