#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Sdk {

// Where the outside services live and how patiently the game talks to them,
// from content/services.json (or the file given with --services). Empty URLs
// keep everything on this machine: remote values from the data folder's
// remote_config.json, events as JSON lines in the data folder. The key is a
// setting so no build carries it; it is sent as a header and never logged.
struct ServicesSettings {
    std::string remoteConfigUrl;
    std::string analyticsUrl;
    std::string attributionUrl;
    std::string apiKey;
    double connectTimeoutSeconds = 3.0;
    double requestTimeoutSeconds = 10.0;  // a whole request, answer included
    int batchSize = 50;                   // events per post
    double flushSeconds = 2.0;            // outbox writes, and sends, at most this far apart
    double retrySeconds = 1.0;            // first wait after a failed post; doubles up to the cap
    double maxRetrySeconds = 300.0;
    bool offline = false;  // --offline: no request leaves the machine this run

    // The settings in `file`, or none with `error` saying why. Members left
    // out keep their defaults; a member of the wrong type or out of range is
    // an error, so a typo never silently turns a timeout into zero.
    static std::optional<ServicesSettings> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<ServicesSettings> Parse(std::string_view text, std::string& error);
};

}  // namespace Sdk
