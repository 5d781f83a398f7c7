/*
 * Turns happenings in the game into named events and passes them to the clients in use. The
 * Send...ToAttribution calls go through small helpers that turn their values into text, and end in
 * Send, which looks up the attribution client for each event. Ad impressions take the other road,
 * through analyticsClient(), as a span of parameters. The clients and the flush callback are
 * shared by the whole program, so UseClients should run before the first event: what is sent
 * earlier is dropped, not kept for later.
 */
#include "game/services/GameAnalytics.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "game/data/GameData.h"

namespace Halvex::Analytics {

namespace {

// Until the program hands over its clients, events go nowhere.
class NoAttribution final : public Sdk::AttributionClient {
public:
    void SendEvent(std::string_view, const Sdk::AttributionValues&) override {}
};

class NoAnalytics final : public Sdk::AnalyticsClient {
public:
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetUserId(std::string_view) override {}
    void LogEvent(std::string_view, std::span<const Sdk::AnalyticsParameter>) override {}
};

// Null stands for "not chosen"; the accessors swap in a do-nothing client, so the senders need no
// null test.
Sdk::AttributionClient* attributionInUse = nullptr;
Sdk::AnalyticsClient* analyticsInUse = nullptr;
std::function<void()> eventFlush;

// Chosen again at each call, so a change through UseClients already holds for the next event. The
// fallback is static because a reference to it is returned.
Sdk::AttributionClient& Attribution() {
    static NoAttribution none;
    return attributionInUse ? *attributionInUse : none;
}

// Integers in plain decimal: every attribution parameter is text.
std::string Text(int value) { return std::to_string(value); }

// Makes one name and value pair that owns both strings, so it does not depend on the views it was
// built from.
Sdk::AttributionValues::value_type Param(std::string_view name, std::string value) {
    return {std::string(name), std::move(value)};
}

void Send(std::string_view event, const Sdk::AttributionValues& values) { Attribution().SendEvent(event, values); }

// The events that say which level and how often it was started.
void SendLevelEvent(std::string_view event, int levelId, int num_played) {
    Send(event, {Param(GameAnalytics::ParamLevelId, Text(levelId)),
                 Param(GameAnalytics::ParamNumPlayed, Text(num_played))});
}

// The same with how long the attempt took.
void SendTimedLevelEvent(std::string_view event, int levelId, int num_played, std::string_view time_played) {
    Send(event, {Param(GameAnalytics::ParamLevelId, Text(levelId)),
                 Param(GameAnalytics::ParamNumPlayed, Text(num_played)),
                 Param(GameAnalytics::ParamTimePlayed, std::string(time_played))});
}

void SendItemEvent(std::string_view event, std::string_view itemName, int value) {
    Send(event, {Param(GameAnalytics::ParamItemName, std::string(itemName)),
                 Param(GameAnalytics::ParamItemValue, Text(value))});
}

}  // namespace

// Either pointer may be null by itself: that service then goes quiet while the other still gets
// its events.
void GameAnalytics::UseClients(Sdk::AttributionClient* attribution, Sdk::AnalyticsClient* analytics) {
    attributionInUse = attribution;
    analyticsInUse = analytics;
}

void GameAnalytics::UseEventFlush(std::function<void()> flush) { eventFlush = std::move(flush); }

void GameAnalytics::FlushEvents() {
    // Calling an empty std::function throws, so without a callback the flush does nothing.
    if (eventFlush) eventFlush();
}

Sdk::AnalyticsClient& GameAnalytics::analyticsClient() {
    static NoAnalytics none;
    return analyticsInUse ? *analyticsInUse : none;
}

// Builds its list here because the coin count fits none of the shared helpers.
void GameAnalytics::SendLevelStartPlayToAttribution(int levelId, int num_played, int num_coin) {
    Send(EventLevelPlayed, {Param(ParamLevelId, Text(levelId)), Param(ParamNumPlayed, Text(num_played)),
                            Param(ParamNumCoin, Text(num_coin))});
}

void GameAnalytics::SendLevelCompletionToAttribution(int levelId, int num_played, std::string_view time_played) {
    SendTimedLevelEvent(EventLevelAchieved, levelId, num_played, time_played);
}

void GameAnalytics::SendLevelFailToAttribution(int levelId, int num_played, std::string_view time_played) {
    SendTimedLevelEvent(EventLevelFailed, levelId, num_played, time_played);
}

void GameAnalytics::SendLevelResetToAttribution(int levelId, int num_played) {
    SendLevelEvent(EventLevelReset, levelId, num_played);
}

void GameAnalytics::SendLevelFirstWinToAttribution(int levelId) {
    Send(EventLevelFirstAchieved, {Param(ParamLevelId, Text(levelId))});
}

void GameAnalytics::SendLevelSkipToAttribution(int levelId, int num_played) {
    SendLevelEvent(EventLevelSkip, levelId, num_played);
}

void GameAnalytics::SendUseHintToAttribution(int levelId, int num_played) {
    SendLevelEvent(EventUseHint, levelId, num_played);
}

void GameAnalytics::SendEarnVirtualCurrencyToAttribution(std::string_view itemName, int value) {
    SendItemEvent(EventCurrencyEarn, itemName, value);
}

void GameAnalytics::SendSpendVirtualCurrencyToAttribution(std::string_view itemName, int value) {
    SendItemEvent(EventCurrencySpend, itemName, value);
}

// The level is read at the moment of sending, so the caller passes none. With level index 4 the
// event carries "5", while the level events above would carry "4" for the same level.
void GameAnalytics::SendAdFunnel(std::string_view event) {
    Send(event, {Param(ParamLevelId, Text(Plink::GameData::LevelIdDisplay()))});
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
    // The array lives only until this call returns and is passed on as a view, so a client that
    // wants to keep the parameters must copy them.
    const std::array<Sdk::AnalyticsParameter, 7> parameters{{
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", adInfo.networkName},
        {"ad_unit_name", adInfo.adUnitIdentifier},
        {"ad_format", adInfo.adFormat},
        {"value", adInfo.revenue},
        {"currency", std::string("USD")},
        {"placement", adInfo.placement},
    }};
    // The array converts to a span, so this reaches the other overload and does not call itself.
    LogAdImpressionEvent(parameters);
}

void GameAnalytics::LogAdImpressionEvent(std::span<const Sdk::AnalyticsParameter> parameters) {
    analyticsClient().LogEvent(EventAdImpression, parameters);
}

std::string GameAnalytics::FormatN2(double value) {
    if (!std::isfinite(value)) value = 0.0;  // a clock that went wrong must not print "nan"
    char digits[64];
    // Formats the size without its sign, so the grouping below counts digits only; the sign is put
    // back at the end.
    std::snprintf(digits, sizeof digits, "%.2f", std::fabs(value));
    const std::string plain = digits;
    const size_t point = plain.find('.');
    std::string whole = plain.substr(0, point);
    // Works from the right, so a comma already inserted never shifts the places still to come.
    // "1234567" becomes "1234,567" with at = 7, then "1,234,567" with at = 4. The test is > 3, not
    // >= 3, or "123" would become ",123".
    for (size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
    // A small negative value that rounds to zero loses its sign: -0.004 gives "0.00", not "-0.00".
    const bool negative = value < 0.0 && plain != "0.00";
    return (negative ? "-" : "") + whole + plain.substr(point);
}

}  // namespace Halvex::Analytics
