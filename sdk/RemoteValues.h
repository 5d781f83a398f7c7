#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/RemoteConfigClient.h"

namespace Sdk {

// The text form of a set of remote values, as the server sends them and as
// the last activation is cached: one JSON object of key to number, text or
// true/false. Anything else (not JSON, nested values, null, too large) is
// refused as a whole, so a broken answer never mixes with good values.
class RemoteValues final {
public:
    RemoteValues() = delete;

    // Far above the nine values the game reads.
    static constexpr size_t kMaxBytes = 64 * 1024;

    static std::optional<RemoteConfigClient::Values> Parse(std::string_view text, std::string& error);
    static std::string Write(const RemoteConfigClient::Values& values);

    static std::optional<std::int64_t> AsLong(const RemoteConfigClient::Value& value);
    static std::string AsString(const RemoteConfigClient::Value& value);
};

}  // namespace Sdk
