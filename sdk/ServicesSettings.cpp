/*
 * Turns the JSON text of a settings file into a ServicesSettings, all or nothing. Load reads the
 * file and hands its text to Parse, which lays the members it finds over the struct's defaults.
 * Error texts are built to follow a subject: Parse says what is wrong, and Load puts the path in
 * front. Both steps share one size limit.
 */
#include "sdk/ServicesSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/SmallFile.h"

namespace Sdk {

namespace {

using Json = nlohmann::json;

// A settings file is a handful of lines.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// True also when the member is absent, with `into` left as it was; that is how defaults survive.
bool ReadText(const Json& json, const char* name, std::string& into, std::string& error) {
    const auto it = json.find(name);
    if (it == json.end()) return true;
    if (!it->is_string()) {
        error = std::string("\"") + name + "\" must be text";
        return false;
    }
    into = it->get<std::string>();
    return true;
}

bool ReadNumber(const Json& json, const char* name, double min, double max, double& into, std::string& error) {
    const auto it = json.find(name);
    if (it == json.end()) return true;
    // Both ends of the range are allowed. The type test comes first because get<double>() throws
    // on a member that isn't a number.
    if (!it->is_number() || it->get<double>() < min || it->get<double>() > max) {
        error = std::string("\"") + name + "\" must be a number from " + std::to_string(min) + " to " +
                std::to_string(max);
        return false;
    }
    into = it->get<double>();
    return true;
}

}  // namespace

std::optional<ServicesSettings> ServicesSettings::Parse(std::string_view text, std::string& error) {
    const auto json = Engine::BoundedJson::Parse<Json>(text, error, kMaxSettingsBytes);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        error = "is not a JSON object";
        return std::nullopt;
    }
    ServicesSettings settings;
    // batchSize is an int, so it goes through a double to share ReadNumber and its range check.
    double batch = settings.batchSize;
    // The && chain stops at the first bad member, so `error` names that one. Names not listed here
    // are ignored, and `offline` is not read from the text.
    const bool ok = ReadText(*json, "remoteConfigUrl", settings.remoteConfigUrl, error) &&
                    ReadText(*json, "analyticsUrl", settings.analyticsUrl, error) &&
                    ReadText(*json, "attributionUrl", settings.attributionUrl, error) &&
                    ReadText(*json, "apiKey", settings.apiKey, error) &&
                    ReadNumber(*json, "connectTimeoutSeconds", 0.05, 60, settings.connectTimeoutSeconds, error) &&
                    ReadNumber(*json, "requestTimeoutSeconds", 0.05, 120, settings.requestTimeoutSeconds, error) &&
                    ReadNumber(*json, "batchSize", 1, 1000, batch, error) &&
                    ReadNumber(*json, "flushSeconds", 0.01, 60, settings.flushSeconds, error) &&
                    ReadNumber(*json, "retrySeconds", 0.01, 600, settings.retrySeconds, error) &&
                    ReadNumber(*json, "maxRetrySeconds", 0.01, 86400, settings.maxRetrySeconds, error);
    if (!ok) return std::nullopt;
    // The cast drops a fraction: 50.9 gives 50. The range was checked before, so the result is
    // from 1 to 1000.
    settings.batchSize = static_cast<int>(batch);
    return settings;
}

std::optional<ServicesSettings> ServicesSettings::Load(const std::filesystem::path& file, std::string& error) {
    const auto text = Engine::SmallFile::Read(file, error, kMaxSettingsBytes);
    if (!text) {
        error = file.string() + " " + error;
        return std::nullopt;
    }
    auto settings = Parse(*text, error);
    if (!settings) error = file.string() + " " + error;
    return settings;
}

}  // namespace Sdk
