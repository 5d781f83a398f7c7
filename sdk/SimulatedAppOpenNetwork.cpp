/*
 * Plays the app-open ad network inside the process, with every answer delayed through
 * AdSimulation. Load hands out a numbered ad, Show spends it and opens an AdOverlay, and Destroy
 * forgets it. ads_ holds each ad's state from its load to its Destroy or a Reset, so an ad can be
 * shown once at most.
 */
#include "sdk/SimulatedAppOpenNetwork.h"

#include <cmath>
#include <utility>

#include "sdk/AdOverlay.h"
#include "sdk/AdSimulation.h"

namespace Sdk {

namespace {
constexpr double kAppOpenInitializeSeconds = 0.1;
constexpr double kOpenFailSeconds = 0.1;
constexpr const char* kFailureKey = "appOpen";  // one failure count for every app-open unit
}  // namespace

const AdAccount& SimulatedAppOpenNetwork::Account() const { return simulation_.settings().account; }

void SimulatedAppOpenNetwork::Initialize(std::function<void()> completion) {
    simulation_.After(kAppOpenInitializeSeconds, std::move(completion));
}

void SimulatedAppOpenNetwork::Load(const std::string&, LoadCompletion completion) {
    ++loadCount_;
    simulation_.After(simulation_.settings().loadSeconds, [this, completion = std::move(completion)] {
        // TakeFailure runs first, so it is called even while appOpenFill is off.
        const bool filled = !simulation_.TakeFailure(kFailureKey) && simulation_.settings().appOpenFill;
        if (!filled) {
            if (completion) completion(0, "No fill.");
            return;
        }
        // Counting up before use makes 1 the first handle, which leaves 0 to mean no ad in the
        // completion.
        const AdHandle ad = ++nextAd_;
        ads_[ad] = AdState::Loaded;
        if (completion) completion(ad, "");
    });
}

bool SimulatedAppOpenNetwork::CanShow(AdHandle ad) const {
    auto found = ads_.find(ad);
    return found != ads_.end() && found->second == AdState::Loaded;
}

void SimulatedAppOpenNetwork::Show(AdHandle ad, AppOpenCallbacks callbacks) {
    if (!CanShow(ad) || simulation_.settings().appOpenFails) {
        // A loaded ad that fails to open is spent as well; an unknown handle is not added to ads_.
        if (CanShow(ad)) ads_[ad] = AdState::Shown;
        simulation_.After(kOpenFailSeconds, [callbacks] {
            if (callbacks.failedToOpen) callbacks.failedToOpen("The ad could not be shown.");
        });
        return;
    }
    ads_[ad] = AdState::Shown;
    Open(ad, callbacks);
}

void SimulatedAppOpenNetwork::Open(AdHandle, const AppOpenCallbacks& callbacks) {
    AdOverlay::Options options;
    options.caption = "Welcome back!";
    options.seconds = simulation_.settings().adSeconds;
    options.autoClose = simulation_.AutoClose();
    options.closed = [this, callbacks] { simulation_.After(0.0, callbacks.closed); };
    overlay_ = &AdOverlay::Open(simulation_.HostObject(), std::move(options));
    // Dollars become whole micros, rounded to the nearest: 0.0125 gives 12500.
    const auto micros = static_cast<std::int64_t>(std::llround(simulation_.settings().revenue * kMicrosPerDollar));
    simulation_.After(0.0, [callbacks, micros] {
        if (callbacks.opened) callbacks.opened();
        if (callbacks.impressionRecorded) callbacks.impressionRecorded();
        if (callbacks.paid) callbacks.paid(micros, kCurrency);
    });
}

void SimulatedAppOpenNetwork::Destroy(AdHandle ad) { ads_.erase(ad); }

void SimulatedAppOpenNetwork::Reset() {
    // nextAd_ is kept, so a handle from before the reset never names a later ad.
    ads_.clear();
    loadCount_ = 0;
    overlay_.Reset();
}

}  // namespace Sdk
