/*
 * Reads ad settings from JSON through a single table, in which each row knows its key, its check
 * and how to store its value. Load reads and parses a file and hands the result to Apply, which
 * has Check go over the whole object before it stores anything, so one bad member leaves the
 * settings as they were. A new setting needs a field and a row.
 */
#include "sdk/AdNetworkSettings.h"

#include <cmath>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/SmallFile.h"

namespace Sdk {

namespace {

using nlohmann::json;

// The error texts spell out 3600 themselves, so they have to change along with this.
constexpr double kMaxSeconds = 3600.0;

// The type test comes first because reading a non-number as a double throws. Both bounds are
// allowed.
bool IsNumberIn(const json& v, double low, double high) {
    return v.is_number() && std::isfinite(v.get<double>()) && v.get<double>() >= low && v.get<double>() <= high;
}

bool IsText(const json& v) { return v.is_string() && !v.get<std::string>().empty(); }

struct Member {
    const char* name;
    bool account;
    // Completes the sentence "key" must be ..., so it is worded to follow those words.
    const char* expects;
    std::function<bool(const json&)> check;
    // Runs only on a value that passed `check`; it converts without testing the type again.
    std::function<void(const json&, AdNetworkSettings&)> apply;
};

// The pointer to member selects the field to set, so settings of the same kind share one check and
// one setter.
Member Flag(const char* name, bool AdNetworkSettings::*field) {
    return {name, false, "true or false", [](const json& v) { return v.is_boolean(); },
            [field](const json& v, AdNetworkSettings& s) { s.*field = v.get<bool>(); }};
}

Member SecondsMember(const char* name, double AdNetworkSettings::*field) {
    return {name, false, "seconds from 0 to 3600", [](const json& v) { return IsNumberIn(v, 0.0, kMaxSeconds); },
            [field](const json& v, AdNetworkSettings& s) { s.*field = v.get<double>(); }};
}

Member TextMember(const char* name, std::string AdAccount::*field) {
    return {name, true, "a non-empty text", IsText,
            [field](const json& v, AdNetworkSettings& s) { s.account.*field = v.get<std::string>(); }};
}

// Built on the first call and not changed afterwards, which keeps the pointers that Find returns
// valid.
const std::vector<Member>& Members() {
    static const std::vector<Member> members{
        TextMember("sdkKey", &AdAccount::sdkKey),
        TextMember("interstitialUnit", &AdAccount::interstitialUnitId),
        TextMember("rewardedUnit", &AdAccount::rewardedUnitId),
        TextMember("bannerUnit", &AdAccount::bannerUnitId),
        {"appOpenUnits", true, "a non-empty list of texts",
         [](const json& v) {
             if (!v.is_array() || v.empty()) return false;
             for (const json& id : v) {
                 if (!IsText(id)) return false;
             }
             return true;
         },
         [](const json& v, AdNetworkSettings& s) { s.account.appOpenUnitIds = v.get<std::vector<std::string>>(); }},
        {"fill", false, "true, false or a rate from 0 to 1",
         [](const json& v) { return v.is_boolean() || IsNumberIn(v, 0.0, 1.0); },
         [](const json& v, AdNetworkSettings& s) {
             // Both forms end up as a rate: true becomes 1.0, false becomes 0.0, and 0.25 stays
             // 0.25.
             s.fillRate = v.is_boolean() ? (v.get<bool>() ? 1.0 : 0.0) : v.get<double>();
         }},
        SecondsMember("loadSeconds", &AdNetworkSettings::loadSeconds),
        {"failNextLoads", false, "a whole number from 0 to 1000",
         [](const json& v) { return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 1000; },
         [](const json& v, AdNetworkSettings& s) { s.failNextLoads = v.get<int>(); }},
        Flag("displayFails", &AdNetworkSettings::displayFails),
        {"adSeconds", false, "seconds from 0.1 to 3600", [](const json& v) { return IsNumberIn(v, 0.1, kMaxSeconds); },
         [](const json& v, AdNetworkSettings& s) { s.adSeconds = v.get<double>(); }},
        Flag("lateReward", &AdNetworkSettings::lateReward),
        {"revenue", false, "US dollars from 0 to 100", [](const json& v) { return IsNumberIn(v, 0.0, 100.0); },
         [](const json& v, AdNetworkSettings& s) { s.revenue = v.get<double>(); }},
        Flag("bannerFill", &AdNetworkSettings::bannerFill),
        Flag("appOpenFill", &AdNetworkSettings::appOpenFill),
        Flag("appOpenFails", &AdNetworkSettings::appOpenFails),
        {"autoClose", false, "true or false", [](const json& v) { return v.is_boolean(); },
         [](const json& v, AdNetworkSettings& s) { s.autoClose = v.get<bool>(); }},
    };
    return members;
}

// Null for a key that is not in the table.
const Member* Find(const std::string& name) {
    for (const Member& member : Members()) {
        if (name == member.name) return &member;
    }
    return nullptr;
}

}  // namespace

// Stops at the first problem. An account key that is not allowed here gets the same answer as a
// misspelt one: unknown ad setting "sdkKey". A value out of range names what was expected, so
// {"fill": 2} gives "fill" must be true, false or a rate from 0 to 1. An empty object passes.
std::string AdNetworkSettings::Check(const json& value, bool withAccount) {
    if (!value.is_object()) return "expects an object of ad settings such as {\"fill\": true}";
    for (const auto& [key, field] : value.items()) {
        const Member* member = Find(key);
        if (!member || (member->account && !withAccount)) return "unknown ad setting \"" + key + "\"";
        if (!member->check(field)) return "\"" + key + "\" must be " + member->expects;
    }
    return {};
}

bool AdNetworkSettings::Apply(const json& value, bool withAccount, std::string& error) {
    error = Check(value, withAccount);
    if (!error.empty()) return false;
    // Find can't return null here, since Check has already refused unknown keys.
    for (const auto& [key, field] : value.items()) Find(key)->apply(field, *this);
    return true;
}

std::optional<AdNetworkSettings> AdNetworkSettings::Load(const std::filesystem::path& path, std::string& error) {
    const std::optional<std::string> text = Engine::SmallFile::Read(path, error);
    if (!text) {
        error = path.string() + " " + error;
        return std::nullopt;
    }
    std::optional<json> value = Engine::BoundedJson::Parse<json>(*text, error);
    if (!value) {
        error = path.string() + " " + error;
        return std::nullopt;
    }
    // Starts from the defaults in the struct, so a file needs to name only what differs. Account
    // members are accepted here.
    AdNetworkSettings settings;
    if (!settings.Apply(*value, true, error)) {
        error = path.string() + ": " + error;
        return std::nullopt;
    }
    return settings;
}

}  // namespace Sdk
