/*
 * Each public sender turns its arguments into named text parameters and passes them to Send, which
 * writes one trace entry. The four ad-funnel senders share SendAdFunnel and differ only in the
 * event name. FormatN2 stands apart: callers use it to prepare the played time before they send
 * it.
 */
#include "game/flow/FlowAnalytics.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/Trace.h"
#include "game/data/GameData.h"

namespace Halvex::Analytics {

namespace {

using Param = std::pair<std::string_view, std::string>;

void Send(std::string_view event, std::initializer_list<Param> params) {
    if (!Engine::Trace::IsOn()) return;
    // The ordered object keeps the parameters in the order the sender lists them; a plain json
    // object would sort them by name.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const Param& param : params) fields[std::string(param.first)] = param.second;
    Engine::Trace::Record(Engine::Trace::kAnalytics, {{"event", std::string(event)}, {"params", std::move(fields)}});
}

// Integers in plain decimal, as every parameter is text.
std::string Text(int value) { return std::to_string(value); }

// The level is read from GameData at the moment of sending, so a call made after a level change
// reports the new level.
void SendAdFunnel(std::string_view event) {
    Send(event, {{"level_id", Text(Plink::GameData::LevelIdDisplay())}});
}

}  // namespace

void FlowAnalytics::SendLevelStartPlayToAttribution(int levelId, int numPlayed, int numCoin) {
    Send(EventLevelPlayed, {{"level_id", Text(levelId)}, {"num_played", Text(numPlayed)}, {"num_coin", Text(numCoin)}});
}

void FlowAnalytics::SendLevelCompletionToAttribution(int levelId, int numPlayed, std::string_view timePlayed) {
    Send(EventLevelAchieved,
         {{"level_id", Text(levelId)}, {"num_played", Text(numPlayed)}, {"time_played", std::string(timePlayed)}});
}

void FlowAnalytics::SendLevelFailToAttribution(int levelId, int numPlayed, std::string_view timePlayed) {
    Send(EventLevelFailed,
         {{"level_id", Text(levelId)}, {"num_played", Text(numPlayed)}, {"time_played", std::string(timePlayed)}});
}

void FlowAnalytics::SendLevelFirstWinToAttribution(int levelId) {
    Send(EventLevelFirstAchieved, {{"level_id", Text(levelId)}});
}

void FlowAnalytics::SendLevelSkipToAttribution(int levelId, int numPlayed) {
    Send(EventLevelSkip, {{"level_id", Text(levelId)}, {"num_played", Text(numPlayed)}});
}

void FlowAnalytics::SendUseHintToAttribution(int levelId, int numPlayed) {
    Send(EventUseHint, {{"level_id", Text(levelId)}, {"num_played", Text(numPlayed)}});
}

void FlowAnalytics::SendIntersAdEligibleToAttribution() { SendAdFunnel(EventIntersEligible); }
void FlowAnalytics::SendIntersEventWithGoodNetStatusToAttribution() { SendAdFunnel(EventIntersGoodNetwork); }
void FlowAnalytics::SendIntersApiCalledToAttribution() { SendAdFunnel(EventIntersApiCalled); }
void FlowAnalytics::SendRewardedCalledToAttribution() { SendAdFunnel(EventRewardedCalled); }

std::string FlowAnalytics::FormatN2(double value) {
    if (!std::isfinite(value)) value = 0.0;  // a clock that went wrong must not print "nan"
    char digits[64];
    // The sign is left out until the end, or the grouping would count it as a digit and turn -123
    // into "-,123".
    std::snprintf(digits, sizeof digits, "%.2f", std::fabs(value));
    std::string plain = digits;
    const size_t point = plain.find('.');
    std::string whole = plain.substr(0, point);
    // Commas go in from the right so that earlier positions stay valid: "1234567" becomes
    // "1234,567", then "1,234,567". The test is > 3, not >= 3, so "123" gets no leading comma.
    for (size_t at = whole.size(); at > 3; at -= 3) whole.insert(at - 3, ",");
    // A small negative that rounds to zero loses its sign: -0.001 gives "0.00", while -1234.5
    // gives "-1,234.50".
    const bool negative = value < 0.0 && plain != "0.00";
    return (negative ? "-" : "") + whole + plain.substr(point);
}

}  // namespace Halvex::Analytics
