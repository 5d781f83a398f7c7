#include "sdk/EventRecord.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <random>

#include <nlohmann/json.hpp>

namespace Sdk {

namespace {

std::string RunPrefix() {
    std::random_device device;
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                           static_cast<std::uint64_t>(std::time(nullptr)));
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

}  // namespace

std::string EventRecord::NewId() {
    static const std::string prefix = RunPrefix();
    static std::atomic<std::uint64_t> next{0};
    return prefix + "-" + std::to_string(next++);
}

std::string EventRecord::Write(std::string_view id, std::string_view event, const nlohmann::ordered_json& params,
                               std::string_view user) {
    nlohmann::ordered_json record = {{"id", id}, {"event", event}, {"params", params}, {"at", UtcNow()}};
    if (!user.empty()) record["user"] = user;
    // Text that is not UTF-8 is written with replacement characters, never refused.
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Sdk
