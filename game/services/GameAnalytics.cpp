#include "game/services/GameAnalytics.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "game/data/GameData.h"
#include "sdk/TraceAnalyticsClient.h"
#include "sdk/TraceAttributionClient.h"

namespace Halvex::Analytics {

namespace {

Sdk::AttributionClient* attributionInUse = nullptr;
Sdk::AnalyticsClient* analyticsInUse = nullptr;

Sdk::AttributionClient& Attribution() {
    static Sdk::TraceAttributionClient standIn;
    return attributionInUse ? *attributionInUse : standIn;
}

// Integers in plain decimal: every attribution parameter is text.
std::string Text(int value) { return std::to_string(value); }

void Send(std::string_view event, Sdk::AttributionValues values) { Attribution().SendEvent(event, values); }

}  // namespace

void GameAnalytics::UseClients(Sdk::AttributionClient* attribution, Sdk::AnalyticsClient* analytics) {
    attributionInUse = attribution;
    analyticsInUse = analytics;
}

Sdk::AnalyticsClient& GameAnalytics::analyticsClient() {
    static Sdk::TraceAnalyticsClient standIn;
    return analyticsInUse ? *analyticsInUse : standIn;
}

void GameAnalytics::SendLevelStartPlayToAttribution(int levelId, int num_played, int num_coin) {
    Send(EventLevelPlayed, {{std::string(ParamLevelId), Text(levelId)},
                            {std::string(ParamNumPlayed), Text(num_played)},
                            {std::string(ParamNumCoin), Text(num_coin)}});
}

void GameAnalytics::SendLevelCompletionToAttribution(int levelId, int num_played, std::string_view time_played) {
    Send(EventLevelAchieved, {{std::string(ParamLevelId), Text(levelId)},
                              {std::string(ParamNumPlayed), Text(num_played)},
                              {std::string(ParamTimePlayed), std::string(time_played)}});
}

void GameAnalytics::SendLevelFailToAttribution(int levelId, int num_played, std::string_view time_played) {
    Send(EventLevelFailed, {{std::string(ParamLevelId), Text(levelId)},
                            {std::string(ParamNumPlayed), Text(num_played)},
                            {std::string(ParamTimePlayed), std::string(time_played)}});
}

void GameAnalytics::SendLevelResetToAttribution(int levelId, int num_played) {
    Send(EventLevelReset, {{std::string(ParamLevelId), Text(levelId)}, {std::string(ParamNumPlayed), Text(num_played)}});
}

void GameAnalytics::SendLevelFirstWinToAttribution(int levelId) {
    Send(EventLevelFirstAchieved, {{std::string(ParamLevelId), Text(levelId)}});
}

void GameAnalytics::SendLevelSkipToAttribution(int levelId, int num_played) {
    Send(EventLevelSkip, {{std::string(ParamLevelId), Text(levelId)}, {std::string(ParamNumPlayed), Text(num_played)}});
}

void GameAnalytics::SendUseHintToAttribution(int levelId, int num_played) {
    Send(EventUseHint, {{std::string(ParamLevelId), Text(levelId)}, {std::string(ParamNumPlayed), Text(num_played)}});
}

void GameAnalytics::SendEarnVirtualCurrencyToAttribution(std::string_view itemName, int value) {
    Send(EventCurrencyEarn, {{std::string(ParamItemName), std::string(itemName)}, {std::string(ParamItemValue), Text(value)}});
}

void GameAnalytics::SendSpendVirtualCurrencyToAttribution(std::string_view itemName, int value) {
    Send(EventCurrencySpend, {{std::string(ParamItemName), std::string(itemName)}, {std::string(ParamItemValue), Text(value)}});
}

void GameAnalytics::SendAdFunnel(std::string_view event) {
    Send(event, {{std::string(ParamLevelId), Text(Plink::GameData::LevelIdDisplay())}});
}

void GameAnalytics::SendIntersAdEligibleToAttribution() { SendAdFunnel(EventIntersEligible); }
void GameAnalytics::SendIntersEventWithGoodNetStatusToAttribution() { SendAdFunnel(EventIntersGoodNetwork); }
void GameAnalytics::SendIntersApiCalledToAttribution() { SendAdFunnel(EventIntersApiCalled); }
void GameAnalytics::SendIntersAdDisplayedToAttribution() { SendAdFunnel(EventIntersDisplayed); }
void GameAnalytics::SendIntersLoadedToAttribution() { SendAdFunnel(EventIntersLoaded); }
void GameAnalytics::SendRewardedCalledToAttribution() { SendAdFunnel(EventRewardedCalled); }
void GameAnalytics::SendRewardedAdDisplayedToAttribution() { SendAdFunnel(EventRewardedDisplayed); }
void GameAnalytics::SendRewardedLoadedToAttribution() { SendAdFunnel(EventRewardedLoaded); }
void GameAnalytics::SendBannerDisplayedToAttribution() { SendAdFunnel(EventBannerDisplayed); }

void GameAnalytics::LogAdImpressionEvent(const Sdk::AdInfo& adInfo) {
    const std::array<Sdk::AnalyticsParameter, 7> parameters{{
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", adInfo.networkName},
        {"ad_unit_name", adInfo.adUnitIdentifier},
        {"ad_format", adInfo.adFormat},
        {"value", adInfo.revenue},
        {"currency", std::string("USD")},
        {"placement", adInfo.placement},
    }};
    LogAdImpressionEvent(parameters);
}

void GameAnalytics::LogAdImpressionEvent(std::span<const Sdk::AnalyticsParameter> parameters) {
    analyticsClient().LogEvent(EventAdImpression, parameters);
}

std::string GameAnalytics::FormatN2(double value) {
    if (!std::isfinite(value)) value = 0.0;  // a clock that went wrong must not print "nan"
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", std::fabs(value));
    const std::string plain = digits;
    const size_t point = plain.find('.');
    std::string whole = plain.substr(0, point);
    for (size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
    const bool negative = value < 0.0 && plain != "0.00";
    return (negative ? "-" : "") + whole + plain.substr(point);
}

}  // namespace Halvex::Analytics
