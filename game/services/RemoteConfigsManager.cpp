/*
 * Fills the manager's fields through a chain of client callbacks, each finished step starting the
 * next. The paths that reach the end meet in UpdateConfigsValue, the one place that copies values
 * into the fields. The client is kept apart from the manager, so Reset drops the values but leaves
 * the client in use.
 */
#include "game/services/RemoteConfigsManager.h"

#include <limits>
#include <memory>

#include "game/core/GameBuild.h"

namespace Halvex::Config {

namespace {

Sdk::RemoteConfigClient* clientInUse = nullptr;
std::unique_ptr<RemoteConfigsManager> instance;

}  // namespace

// The same version that InitDefaultConfigs registers as the default, so the field reads alike
// before and after a run without server values.
RemoteConfigsManager::RemoteConfigsManager() : iOSNoAOAVersion(Plink::GameBuild::kVersion) {}

// After Reset the next call builds a new manager, so a reference must not be kept across a Reset.
RemoteConfigsManager& RemoteConfigsManager::Instance() {
    if (!instance) instance = std::make_unique<RemoteConfigsManager>();
    return *instance;
}

void RemoteConfigsManager::UseClient(Sdk::RemoteConfigClient* client) { clientInUse = client; }

void RemoteConfigsManager::Reset() { instance.reset(); }

void RemoteConfigsManager::InitDefaultConfigs() {
    if (!clientInUse) {
        UpdateConfigsValue();
        return;
    }
    const Sdk::RemoteConfigClient::Values defaults = {
        {std::string(AndroidRateLevelKey), std::int64_t{AndroidRateLevelValue}},
        {std::string(IOSRateLevelKey), std::int64_t{IOSRateLevelValue}},
        {std::string(IOSTimeStartIntersKey), std::int64_t{IOSTimeStartIntersValue}},
        {std::string(IOSTimeStepIntersKey), std::int64_t{IOSTimeStepIntersValue}},
        {std::string(AndroidTimeStartIntersKey), std::int64_t{AndroidTimeStartIntersValue}},
        {std::string(AndroidTimeStepIntersKey), std::int64_t{AndroidTimeStepIntersValue}},
        {std::string(AppOpenAdStartKey), std::int64_t{AppOpenAdStartValue}},
        {std::string(AOAIntervalAfterPauseKey), std::int64_t{AOAIntervalAfterPauseValue}},
        {std::string(IOSNoAOAVersionKey), std::string(Plink::GameBuild::kVersion)},
    };
    // Each step finds the manager anew: a test may have replaced it meanwhile.
    clientInUse->SetDefaultsAsync(defaults, [] { Instance().FetchDataAsync(); });
}

void RemoteConfigsManager::FetchDataAsync() {
    // The client may have been taken away between two steps; the chain then ends here and the
    // fields keep what they hold.
    if (!clientInUse) return;
    clientInUse->FetchAsync([] { Instance().FetchComplete(); });
}

void RemoteConfigsManager::FetchComplete() {
    if (!clientInUse) return;
    // The fetch callback carries no result, so the outcome is asked of the client.
    if (clientInUse->Info().lastFetchStatus == Sdk::RemoteConfigClient::LastFetchStatus::Success) {
        clientInUse->ActivateAsync([] { Instance().UpdateConfigsValue(); });
        return;
    }
    UpdateConfigsValue();  // defaults, or what an earlier run activated
}

void RemoteConfigsManager::UpdateConfigsValue() {
    rateLevel = ReadInt(AndroidRateLevelKey, AndroidRateLevelValue);
    startIntersTime = ReadInt(AndroidTimeStartIntersKey, AndroidTimeStartIntersValue);
    stepIntersTime = ReadInt(AndroidTimeStepIntersKey, AndroidTimeStepIntersValue);
    aOAStart = ReadInt(AppOpenAdStartKey, AppOpenAdStartValue);
    aOAIntervalAfterPause = ReadInt(AOAIntervalAfterPauseKey, AOAIntervalAfterPauseValue);
    // Without a client the constructor's version stays; with one, its string is taken as it comes.
    if (clientInUse) iOSNoAOAVersion = clientInUse->GetString(IOSNoAOAVersionKey);
}

// A value that is no whole number, or does not fit 32 bits, keeps the key's
// default: its low bits would be a pacing nobody chose.
int RemoteConfigsManager::ReadInt(std::string_view key, int defaultValue) const {
    const auto value = clientInUse ? clientInUse->GetLong(key) : std::nullopt;
    // The empty case is tested first, since the comparisons read the value. For example 4294967301
    // would be cut down to 5 by the cast, so the default is returned instead.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*value);
}

}  // namespace Halvex::Config
