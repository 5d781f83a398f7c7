#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "sdk/AdInfo.h"
#include "sdk/AnalyticsClient.h"
#include "sdk/AnalyticsParameter.h"
#include "sdk/AttributionClient.h"

namespace Halvex::Analytics {

// The game's one door to the attribution and analytics services, so game code
// never builds event names or parameters itself. Each call sends at once;
// outcomes are ignored. Level events carry the level index from 0, ad-funnel
// events GameData::LevelIdDisplay() (the index plus 1).
class GameAnalytics final {
public:
    GameAnalytics() = delete;

    static constexpr std::string_view EventLevelPlayed = "af_level_played";
    static constexpr std::string_view EventLevelAchieved = "af_level_achieved";
    static constexpr std::string_view EventLevelFailed = "af_level_failed";
    static constexpr std::string_view EventLevelReset = "af_level_reset";
    static constexpr std::string_view EventLevelFirstAchieved = "af_level_first_achieved";
    static constexpr std::string_view EventLevelSkip = "af_level_skip";
    static constexpr std::string_view EventUseHint = "af_use_hint";
    static constexpr std::string_view EventCurrencyEarn = "af_currency_earn";
    static constexpr std::string_view EventCurrencySpend = "af_currency_spend";
    static constexpr std::string_view EventIntersEligible = "af_inters_logicgame";
    static constexpr std::string_view EventIntersGoodNetwork = "af_inters_good_network";
    static constexpr std::string_view EventIntersApiCalled = "af_inters_api_called";
    static constexpr std::string_view EventIntersDisplayed = "af_inters_displayed";
    static constexpr std::string_view EventIntersLoaded = "af_inters_successfullyloaded";
    static constexpr std::string_view EventRewardedCalled = "af_rewarded_logicgame";
    static constexpr std::string_view EventRewardedDisplayed = "af_rewarded_displayed";
    static constexpr std::string_view EventRewardedLoaded = "af_rewarded_successfullyloaded";
    static constexpr std::string_view EventBannerDisplayed = "af_banner_displayed";
    static constexpr std::string_view EventAdImpression = "ad_impression";

    static constexpr std::string_view ParamLevelId = "level_id";
    static constexpr std::string_view ParamNumPlayed = "num_played";
    static constexpr std::string_view ParamTimePlayed = "time_played";
    static constexpr std::string_view ParamNumCoin = "num_coin";
    static constexpr std::string_view ParamItemName = "item_name";
    static constexpr std::string_view ParamItemValue = "item_value";

    // The clients events go to, chosen by the program; nullptr sends them
    // nowhere. Not owned: each must outlive its use.
    static void UseClients(Sdk::AttributionClient* attribution, Sdk::AnalyticsClient* analytics);
    static Sdk::AnalyticsClient& analyticsClient();
    // Asks the program's event delivery to write what is queued now (the app
    // going to the background may be the last chance before it is killed).
    static void UseEventFlush(std::function<void()> flush);
    static void FlushEvents();

    static void SendLevelStartPlayToAttribution(int levelId, int num_played, int num_coin);
    // `time_played` goes as given (the caller formats it with FormatN2).
    static void SendLevelCompletionToAttribution(int levelId, int num_played, std::string_view time_played);
    static void SendLevelFailToAttribution(int levelId, int num_played, std::string_view time_played);
    static void SendLevelResetToAttribution(int levelId, int num_played);
    static void SendLevelFirstWinToAttribution(int levelId);
    static void SendLevelSkipToAttribution(int levelId, int num_played);
    static void SendUseHintToAttribution(int levelId, int num_played);
    static void SendEarnVirtualCurrencyToAttribution(std::string_view itemName, int value);
    static void SendSpendVirtualCurrencyToAttribution(std::string_view itemName, int value);
    static void SendIntersAdEligibleToAttribution();
    static void SendIntersEventWithGoodNetStatusToAttribution();
    static void SendIntersApiCalledToAttribution();
    static void SendIntersAdDisplayedToAttribution();
    static void SendIntersLoadedToAttribution();
    static void SendRewardedCalledToAttribution();
    static void SendRewardedAdDisplayedToAttribution();
    static void SendRewardedLoadedToAttribution();
    static void SendBannerDisplayedToAttribution();

    // A mediated ad's paid impression: "ad_impression" with seven parameters.
    static void LogAdImpressionEvent(const Sdk::AdInfo& adInfo);
    static void LogAdImpressionEvent(std::span<const Sdk::AnalyticsParameter> parameters);

    // Two decimals with thousands grouping: 1234.567 gives "1,234.57".
    static std::string FormatN2(double value);

private:
    static void SendAdFunnel(std::string_view event);
};

}  // namespace Halvex::Analytics
