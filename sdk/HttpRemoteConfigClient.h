#pragma once

#include <filesystem>
#include <memory>

#include "sdk/RemoteConfigClient.h"
#include "sdk/ServicesSettings.h"

namespace Sdk {

// Remote configuration over plain HTTP: one GET of the settings' URL (or,
// with no URL, the data folder's remote_config.json) on a worker thread,
// handed back through the main-thread queue. Activation caches the values in
// the data folder, so a later start without network reads what the last
// good fetch brought. A failed fetch leaves earlier values and the defaults
// in force.
class HttpRemoteConfigClient final : public RemoteConfigClient {
public:
    static constexpr std::string_view kLocalFile = "remote_config.json";
    static constexpr std::string_view kCacheFile = "remote_config.active.json";

    HttpRemoteConfigClient(ServicesSettings settings, std::filesystem::path dataFolder);

    void SetDefaultsAsync(Values defaults, Done done) override;
    void FetchAsync(Done done) override;
    void ActivateAsync(Done done) override;
    std::optional<std::int64_t> GetLong(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
    FetchInfo Info() const override;

private:
    struct Fetched;
    struct State;

    static Fetched FetchNow(const ServicesSettings& settings, const std::filesystem::path& dataFolder);
    void LoadCache();
    void WriteCache() const;
    const Value* Find(std::string_view key) const;

    ServicesSettings settings_;
    std::filesystem::path dataFolder_;
    // Shared with callbacks still queued after this client is gone.
    std::shared_ptr<State> state_;
};

}  // namespace Sdk
