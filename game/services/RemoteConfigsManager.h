#pragma once

#include <string>
#include <string_view>

#include "sdk/RemoteConfigClient.h"

namespace Halvex::Config {

// The tuning values the publisher changes without a new build. Defaults are
// registered with the client, the server's values fetched and activated once
// per start, then copied into plain fields that game code reads at once.
// Until that copy (and whenever the fetch fails) the built-in values hold.
// Main thread only.
class RemoteConfigsManager final {
public:
    static constexpr std::string_view AndroidRateLevelKey = "android_rate_lv";
    static constexpr std::string_view IOSRateLevelKey = "ios_rate_lv";
    static constexpr std::string_view IOSTimeStartIntersKey = "ios_time_start_inters";
    static constexpr std::string_view IOSTimeStepIntersKey = "ios_time_step_inters";
    static constexpr std::string_view AndroidTimeStartIntersKey = "and_time_start_inters";
    static constexpr std::string_view AndroidTimeStepIntersKey = "and_time_step_inters";
    static constexpr std::string_view AppOpenAdStartKey = "app_open_ad_start";
    static constexpr std::string_view AOAIntervalAfterPauseKey = "app_open_ad_interval_after_pause";
    static constexpr std::string_view IOSNoAOAVersionKey = "ios_no_aoa_version";

    static constexpr int AndroidRateLevelValue = 6;
    static constexpr int IOSRateLevelValue = 6;
    static constexpr int IOSTimeStartIntersValue = 40;
    static constexpr int IOSTimeStepIntersValue = 40;
    static constexpr int AndroidTimeStartIntersValue = 25;
    static constexpr int AndroidTimeStepIntersValue = 15;
    static constexpr int AppOpenAdStartValue = 1;
    static constexpr int AOAIntervalAfterPauseValue = 10;

    // Created on first use and kept for the run.
    static RemoteConfigsManager& Instance();
    // The client the steps talk to, chosen by the program; with none, the
    // defaults are read back at once. Not owned.
    static void UseClient(Sdk::RemoteConfigClient* client);
    // Tests: a fresh manager with the constructor values.
    static void Reset();

    // Defaults, then fetch, then activate on success, then copy the values.
    void InitDefaultConfigs();

    int GetRateLevel() const { return rateLevel; }
    int GetStartIntersTime() const { return startIntersTime; }
    int GetStepIntersTime() const { return stepIntersTime; }
    int GetAppOpenAdStart() const { return aOAStart; }
    int GetAOAIntervalAfterPause() const { return aOAIntervalAfterPause; }
    const std::string& GetiOSNoAOAVersion() const { return iOSNoAOAVersion; }

    int rateLevel = AndroidRateLevelValue;
    int startIntersTime = AndroidTimeStartIntersValue;
    int stepIntersTime = AndroidTimeStepIntersValue;
    int aOAStart = AppOpenAdStartValue;
    int aOAIntervalAfterPause = AOAIntervalAfterPauseValue;
    std::string iOSNoAOAVersion;

    RemoteConfigsManager();

private:
    void FetchDataAsync();
    void FetchComplete();
    void UpdateConfigsValue();
    int ReadInt(std::string_view key, int defaultValue) const;
};

}  // namespace Halvex::Config
