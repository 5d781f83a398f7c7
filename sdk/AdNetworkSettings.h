#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "sdk/AdAccount.h"

namespace Sdk {

// How the simulated ad networks behave, from content/ads.json, `--ads FILE`
// or a script's "ads" action. Every member is optional in the JSON; one that
// is left out keeps its value.
struct AdNetworkSettings {
    AdAccount account;
    double fillRate = 1.0;        // "fill": true, false or a rate from 0 to 1
    double loadSeconds = 0.5;     // from a load request to its answer
    int failNextLoads = 0;        // each unit's next N loads fail whatever the fill
    bool displayFails = false;    // a full-screen show fails to display
    double adSeconds = 5.0;       // countdown of a full-screen ad
    bool lateReward = false;      // the reward arrives after the ad's hidden callback
    double revenue = 0.002;       // US dollars per impression
    bool bannerFill = true;
    bool appOpenFill = true;
    bool appOpenFails = false;    // an app-open ad fails to open
    std::optional<bool> autoClose;  // ads close after their countdown; none: the program decides

    // What is wrong with `value` as settings, empty when fine. Account
    // members are refused unless `withAccount` (a script changes behaviour only).
    static std::string Check(const nlohmann::json& value, bool withAccount);
    // Applies the members of a checked `value`; false, with `error`, and
    // nothing changed when it does not check.
    bool Apply(const nlohmann::json& value, bool withAccount, std::string& error);
    // The settings of a file; none, with `error`, for a missing or bad one.
    static std::optional<AdNetworkSettings> Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace Sdk
