#pragma once

#include <string>
#include <string_view>

namespace Halvex::Analytics {

// The attribution events of level play and the ad funnel that the game flow
// sends. Like GameAnalytics (which takes them over when the analytics
// service lands) it sends nothing out yet: each event goes to the trace as
// an "analytics" entry {"event": name, "params": {name: text}}. Level events
// carry the zero-based level index, ad-funnel events the level number shown.
class FlowAnalytics final {
public:
    FlowAnalytics() = delete;

    static constexpr std::string_view EventLevelPlayed = "af_level_played";
    static constexpr std::string_view EventLevelAchieved = "af_level_achieved";
    static constexpr std::string_view EventLevelFailed = "af_level_failed";
    static constexpr std::string_view EventLevelFirstAchieved = "af_level_first_achieved";
    static constexpr std::string_view EventLevelSkip = "af_level_skip";
    static constexpr std::string_view EventUseHint = "af_use_hint";
    static constexpr std::string_view EventIntersEligible = "af_inters_logicgame";
    static constexpr std::string_view EventIntersGoodNetwork = "af_inters_good_network";
    static constexpr std::string_view EventIntersApiCalled = "af_inters_api_called";
    static constexpr std::string_view EventRewardedCalled = "af_rewarded_logicgame";

    static void SendLevelStartPlayToAttribution(int levelId, int numPlayed, int numCoin);
    // `timePlayed` as FormatN2 writes it.
    static void SendLevelCompletionToAttribution(int levelId, int numPlayed, std::string_view timePlayed);
    static void SendLevelFailToAttribution(int levelId, int numPlayed, std::string_view timePlayed);
    static void SendLevelFirstWinToAttribution(int levelId);
    static void SendLevelSkipToAttribution(int levelId, int numPlayed);
    static void SendUseHintToAttribution(int levelId, int numPlayed);
    static void SendIntersAdEligibleToAttribution();
    static void SendIntersEventWithGoodNetStatusToAttribution();
    static void SendIntersApiCalledToAttribution();
    static void SendRewardedCalledToAttribution();

    // Two decimals with thousands grouping: 1234.567 gives "1,234.57".
    static std::string FormatN2(double value);
};

}  // namespace Halvex::Analytics
