#pragma once

#include <string>
#include <string_view>

#include "game/ads/EventArgs.h"

namespace Halvex::Ads {

// What travels with a paid reward: the placement the game asked for and the
// reward the ad network reported for it.
class AdPlacement final : public EventArgs {
public:
    // The rewarded placements the game requests; case-sensitive and exact.
    static constexpr std::string_view SkipLevel = "SkipLevel";
    static constexpr std::string_view ShowHint = "ShowHint";
    static constexpr std::string_view EarnCoin = "EarnCoin";
    static constexpr std::string_view WinMultiplyCoin = "WinMultiplyCoin";
    static constexpr std::string_view ClaimCatSkin = "ClaimCatSkin";
    static constexpr std::string_view ClaimHouseSkin = "ClaimHouseSkin";
    static constexpr std::string_view UnlockLevel = "UnlockLevel";  // part of the contract; nobody asks for it

    AdPlacement(std::string placementName, std::string rewardName, int rewardAmount);

    const std::string& GetRewardName() const { return rewardName; }
    int GetRewardAmount() const { return rewardAmount; }
    const std::string& GetPlacementName() const { return placementName; }
    // "EarnCoin :  : 5" for placement EarnCoin, no reward name and amount 5.
    std::string ToString() const;

private:
    std::string rewardName;
    int rewardAmount = 0;
    std::string placementName;
};

}  // namespace Halvex::Ads
