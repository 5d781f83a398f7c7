#pragma once

#include <string_view>

namespace Halvex::Plink {

// Names of the key-value store entries. Their types and defaults live with
// the player data.
class Keys final {
public:
    Keys() = delete;

    static constexpr std::string_view UserDataKey = "Data";
    static constexpr std::string_view LevelDataKey = "DataLevelNormal";
    static constexpr std::string_view SoundKey = "SoundEnable";
    static constexpr std::string_view MusicKey = "MusicEnable";
    static constexpr std::string_view VibrateKey = "VibrateEnable";
    static constexpr std::string_view CurrentLanguageKey = "CurrentLanguageKey";
    static constexpr std::string_view RateKey = "RateKey";
    static constexpr std::string_view UserLevelMaxKey = "UseLevelMaxKey";
    static constexpr std::string_view UserLastLevelKey = "UseLastLevelKey";
    static constexpr std::string_view UserTotalIntersAdsKey = "UserTotalIntersAdsKey";
    static constexpr std::string_view UserTotalRewardedAdsKey = "UserTotalRewardedAdsKey";
    static constexpr std::string_view PlayedLevel = "LevelPlayed";
    static constexpr std::string_view WinLevel = "WinLevelKey";
    static constexpr std::string_view SkinCatOrangeKey = "SkinCatOrange";
    static constexpr std::string_view SkinCatGreenKey = "SkinCatGreen";
    static constexpr std::string_view SkinCatPurpleKey = "SkinCatPurple";
    static constexpr std::string_view SkinHouseKey = "SkinHouse";
    static constexpr std::string_view SkinLastLevelUnlockKey = "SkinLevelUnlock";
    // A skin's flags: prefix (cat type name or "House") + skin name + suffix.
    static constexpr std::string_view SkinCollectedSuffix = "IsCollected";
    static constexpr std::string_view SkinActivedSuffix = "IsActived";
    // Followed by the level number: the start-of-level skin suggestion was offered.
    static constexpr std::string_view SkinSuggestLevelKey = "SkinSuggestLevel_";
    static constexpr std::string_view RewardedLevelAmountKey = "RewardedLevelAmount";
    static constexpr std::string_view CoinNumKey = "CoinNum";
    static constexpr std::string_view PurchaseSkinIndexKey = "PurchaseSkinIndex";
    // A bought skin not claimed yet: "Cat:" or "House:", key prefix, ":", skin name.
    static constexpr std::string_view PurchasePendingClaimKey = "PurchasePendingClaim";
    static constexpr std::string_view EarnByRewardedIndexKey = "EarnByRewardedIndex";
    static constexpr std::string_view EarnByRewardedTimeKey = "EarnByRewardedTime";
    // A win's base reward shown on the results popup and not yet paid, with its coin item name.
    static constexpr std::string_view UnpaidWinCoinsKey = "UnpaidWinCoins";
    static constexpr std::string_view UnpaidWinCoinItemKey = "UnpaidWinCoinItem";
};

}  // namespace Halvex::Plink
