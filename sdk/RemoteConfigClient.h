#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Sdk {

// The remote configuration service as the game uses it: register defaults,
// fetch, activate, read typed values. Every `done` runs on the main thread.
class RemoteConfigClient {
public:
    using Value = std::variant<std::int64_t, double, bool, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    using Done = std::function<void()>;
    enum class LastFetchStatus { Success, Failure, Pending };
    struct FetchInfo {
        LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
        std::string failureReason;  // empty unless the last fetch failed
    };

    virtual ~RemoteConfigClient() = default;
    virtual void SetDefaultsAsync(Values defaults, Done done) = 0;
    virtual void FetchAsync(Done done) = 0;
    virtual void ActivateAsync(Done done) = 0;
    // The activated value, else the default; none when it is not a whole
    // number that fits 64 bits.
    virtual std::optional<std::int64_t> GetLong(std::string_view key) const = 0;
    // The value as text (numbers in plain decimal); empty when there is none.
    virtual std::string GetString(std::string_view key) const = 0;
    virtual FetchInfo Info() const = 0;
};

}  // namespace Sdk
