#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "sdk/AdCallbackWorker.h"
#include "sdk/AdNetworkSettings.h"

namespace Engine {
class GameObject;
}

namespace Sdk {

class AdNetworkHost;

// What the simulated ad networks share: their settings, their clock (the
// world's unscaled time, so a seeded headless run replays exactly) and the
// way their answers reach the game: after a delay, from the worker thread,
// through the main-thread queue. A new world drops the answers still due in
// the old one. Main thread.
class AdSimulation final {
public:
    const AdNetworkSettings& settings() const { return settings_; }
    void Use(AdNetworkSettings settings);
    // A script's change of behaviour; false, with `error`, for bad settings.
    bool Configure(const nlohmann::json& value, std::string& error);
    // Ads close after their countdown unless the settings say otherwise.
    void SetAutoCloseDefault(bool autoClose) { autoCloseDefault_ = autoClose; }
    bool AutoClose() const { return settings_.autoClose.value_or(autoCloseDefault_); }

    // Runs `call` on the main thread `seconds` after now.
    void After(double seconds, std::function<void()> call);
    // True with probability `rate`. Only a rate strictly between 0 and 1
    // draws from the world's seeded source, so settings of plain yes or no
    // leave the game's own draws as they are.
    bool Draw(double rate);
    // True while the unit `key` still has loads to fail ("failNextLoads").
    bool TakeFailure(const std::string& key);

    // The object that overlays and banners hang under, in the current world.
    Engine::GameObject& HostObject();

    // The host's frame: answers that are due go to the worker.
    void Advance(double seconds);
    size_t pending() const { return jobs_.size(); }
    // Drops everything due and forgets the world (tests).
    void Reset();

private:
    struct Job {
        double due = 0.0;
        std::uint64_t order = 0;
        std::function<void()> call;
    };

    void EnsureHost();

    AdNetworkSettings settings_;
    bool autoCloseDefault_ = false;
    std::map<std::string, int> failuresUsed_;
    std::vector<Job> jobs_;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0.0;
    Engine::Weak<AdNetworkHost> host_;
    AdCallbackWorker worker_;
};

}  // namespace Sdk
