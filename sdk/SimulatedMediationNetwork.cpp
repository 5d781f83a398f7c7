/*
 * Plays a mediation network for full-screen ads and banners, with one Unit per unit id. A
 * full-screen unit goes Idle, Loading, Ready, Showing and back to Idle, driven by LoadAd,
 * AnswerLoad, ShowAd and OnClosed; a banner has its own strip and loaded flag instead. Answers
 * come later through AdSimulation, so loads, shows and banners each stamp the unit with a new
 * serial, and a load answer or overlay event carrying an older one is dropped. InitializeSdk needs
 * SetSdkKey before it.
 */
#include "sdk/SimulatedMediationNetwork.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "sdk/AdBannerStrip.h"
#include "sdk/AdOverlay.h"
#include "sdk/AdSimulation.h"

namespace Sdk {

namespace {
constexpr double kInitializeSeconds = 0.1;
constexpr double kDisplayFailSeconds = 0.1;
constexpr double kLateRewardSeconds = 0.25;
}  // namespace

const AdAccount& SimulatedMediationNetwork::Account() const { return simulation_.settings().account; }

void SimulatedMediationNetwork::InitializeSdk(std::function<void()> onInitialized) {
    if (!keySet_) return;  // a network without the account's key never comes up
    simulation_.After(kInitializeSeconds, [this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        if (onInitialized) onInitialized();
    });
}

// The callbacks stay with the unit until they are set again or Reset clears it; setting them
// doesn't touch a load under way.
void SimulatedMediationNetwork::SetCallbacks(const std::string& unitId, MediationCallbacks callbacks) {
    units_[unitId].callbacks = std::move(callbacks);
}

void SimulatedMediationNetwork::LoadAd(const std::string& unitId) {
    Unit& unit = units_[unitId];
    if (unit.state != State::Idle) return;  // a unit loads one ad at a time
    unit.state = State::Loading;
    const std::uint64_t serial = unit.serial = ++nextSerial_;
    simulation_.After(simulation_.settings().loadSeconds, [this, unitId, serial] { AnswerLoad(unitId, serial, false); });
}

// Uses find, not [], so that asking about an unknown id doesn't create a unit.
bool SimulatedMediationNetwork::IsAdReady(const std::string& unitId) const {
    auto found = units_.find(unitId);
    return found != units_.end() && found->second.state == State::Ready;
}

void SimulatedMediationNetwork::AnswerLoad(const std::string& unitId, std::uint64_t serial, bool banner) {
    Unit& unit = units_[unitId];
    if (unit.serial != serial) return;
    const AdNetworkSettings& settings = simulation_.settings();
    // A banner follows the bannerFill switch alone. Otherwise TakeFailure is asked first, and when
    // it returns true Draw isn't called, so a forced failure uses up no draw.
    const bool filled = banner ? settings.bannerFill
                               : !simulation_.TakeFailure(unitId) && simulation_.Draw(settings.fillRate);
    if (banner) {
        unit.bannerLoaded = filled;
    } else {
        if (unit.state != State::Loading) return;
        unit.state = filled ? State::Ready : State::Idle;
    }
    if (filled) {
        if (unit.callbacks.loaded) unit.callbacks.loaded(unitId, InfoOf(unitId));
    } else if (unit.callbacks.loadFailed) {
        unit.callbacks.loadFailed(unitId, kNoFillError);
    }
}

void SimulatedMediationNetwork::ShowAd(const std::string& unitId) {
    Unit& unit = units_[unitId];
    const bool ready = unit.state == State::Ready;
    // Showing a unit that isn't Ready fails too, without changing its state: a second ShowAd while
    // an ad is up reports displayFailed and leaves that ad running.
    if (!ready || simulation_.settings().displayFails) {
        if (ready) unit.state = State::Idle;  // the ad is spent
        simulation_.After(kDisplayFailSeconds, [this, unitId] {
            const Unit& failed = units_[unitId];
            if (failed.callbacks.displayFailed) failed.callbacks.displayFailed(unitId, kDisplayError, InfoOf(unitId));
        });
        return;
    }
    unit.state = State::Showing;
    unit.earned = false;
    // The new serial must be set before OpenOverlay, which copies it into the overlay's handlers.
    unit.serial = ++nextSerial_;
    OpenOverlay(unitId, unit);
    simulation_.After(0.0, [this, unitId] {
        const Unit& shown = units_[unitId];
        if (shown.callbacks.displayed) shown.callbacks.displayed(unitId, InfoOf(unitId));
        if (shown.callbacks.revenuePaid) shown.callbacks.revenuePaid(unitId, InfoOf(unitId));
    });
}

void SimulatedMediationNetwork::OpenOverlay(const std::string& unitId, Unit& unit) {
    const bool rewarded = unitId == Account().rewardedUnitId;
    const std::uint64_t serial = unit.serial;
    AdOverlay::Options options;
    options.caption = rewarded ? "Watch to the end for your reward" : "Advertisement";
    options.endCaption = rewarded ? "Reward earned!" : "";
    options.seconds = simulation_.settings().adSeconds;
    options.autoClose = simulation_.AutoClose();
    // A unit other than the rewarded one gets no countdown handler, so it stays unearned and
    // OnClosed pays it nothing.
    if (rewarded) options.countdownEnded = [this, unitId, serial] { OnCountdownEnded(unitId, serial); };
    options.closed = [this, unitId, serial] { OnClosed(unitId, serial); };
    unit.overlay = &AdOverlay::Open(simulation_.HostObject(), std::move(options));
}

void SimulatedMediationNetwork::OnCountdownEnded(const std::string& unitId, std::uint64_t serial) {
    Unit& unit = units_[unitId];
    if (unit.serial != serial || unit.state != State::Showing) return;
    unit.earned = true;
    // With lateReward only the flag is kept here, and OnClosed pays.
    if (!simulation_.settings().lateReward) RewardLater(unitId);
}

void SimulatedMediationNetwork::OnClosed(const std::string& unitId, std::uint64_t serial) {
    Unit& unit = units_[unitId];
    if (unit.serial != serial || unit.state != State::Showing) return;
    // Idle is set before hidden is reported, so the game can call LoadAd from that callback.
    unit.state = State::Idle;
    simulation_.After(0.0, [this, unitId] {
        const Unit& closed = units_[unitId];
        if (closed.callbacks.hidden) closed.callbacks.hidden(unitId, InfoOf(unitId));
    });
    // Here the reward is due 0.25 s after the close and hidden after 0 s, so the game sees hidden
    // first. An ad closed before its countdown ended has earned nothing.
    if (unit.earned && simulation_.settings().lateReward) {
        simulation_.After(kLateRewardSeconds, [this, unitId] {
            const Unit& paid = units_[unitId];
            if (paid.callbacks.rewardReceived) {
                paid.callbacks.rewardReceived(unitId, kRewardLabel, kRewardAmount, InfoOf(unitId));
            }
        });
    }
}

void SimulatedMediationNetwork::RewardLater(const std::string& unitId) {
    simulation_.After(0.0, [this, unitId] {
        const Unit& paid = units_[unitId];
        if (paid.callbacks.rewardReceived) paid.callbacks.rewardReceived(unitId, kRewardLabel, kRewardAmount, InfoOf(unitId));
    });
}

void SimulatedMediationNetwork::CreateBanner(const std::string& unitId, Engine::Color background) {
    Unit& unit = units_[unitId];
    // A unit has one strip at a time, so an earlier one goes first; the new serial below makes its
    // pending load stale.
    if (Engine::GameObject* old = unit.banner.Get()) Engine::GameObject::Destroy(old);
    unit.banner = AdBannerStrip::Build(simulation_.HostObject(), background);
    unit.bannerLoaded = false;
    const std::uint64_t serial = unit.serial = ++nextSerial_;
    simulation_.After(simulation_.settings().loadSeconds, [this, unitId, serial] { AnswerLoad(unitId, serial, true); });
}

void SimulatedMediationNetwork::ShowBanner(const std::string& unitId) {
    Unit& unit = units_[unitId];
    Engine::GameObject* banner = unit.banner.Get();
    // Does nothing until the load has filled, and the request isn't remembered: it has to be made
    // again after loaded. An active strip returns early too, so revenue is reported once for each
    // switch from hidden to shown.
    if (!banner || !unit.bannerLoaded || banner->activeSelf()) return;
    banner->SetActive(true);
    simulation_.After(0.0, [this, unitId] {
        const Unit& shown = units_[unitId];
        if (shown.callbacks.revenuePaid) shown.callbacks.revenuePaid(unitId, InfoOf(unitId));
    });
}

void SimulatedMediationNetwork::HideBanner(const std::string& unitId) {
    if (Engine::GameObject* banner = units_[unitId].banner.Get()) banner->SetActive(false);
}

void SimulatedMediationNetwork::DestroyBanner(const std::string& unitId) {
    Unit& unit = units_[unitId];
    if (Engine::GameObject* banner = unit.banner.Get()) Engine::GameObject::Destroy(banner);
    // Cleared at once, so ShowBanner and GetBannerLayout see no banner from here on.
    unit.banner.Reset();
    unit.bannerLoaded = false;
    unit.serial = ++nextSerial_;  // a load still due is for the old banner
}

// An empty rect means no banner; a hidden one still gives its layout.
Engine::Rect SimulatedMediationNetwork::GetBannerLayout(const std::string& unitId) const {
    auto found = units_.find(unitId);
    if (found == units_.end() || !found->second.banner) return {};
    return AdBannerStrip::Layout();
}

AdOverlay* SimulatedMediationNetwork::ShownOverlay() const {
    for (const auto& [id, unit] : units_) {
        if (AdOverlay* overlay = unit.overlay.Get()) return overlay;
    }
    return nullptr;
}

void SimulatedMediationNetwork::Reset() {
    // nextSerial_ is not reset. A load still due finds a fresh unit with serial 0, or one with a
    // later and higher serial, and so is dropped.
    units_.clear();
    keySet_ = false;
    initialized_ = false;
}

AdInfo SimulatedMediationNetwork::InfoOf(const std::string& unitId) const {
    AdInfo info;
    info.networkName = kNetworkName;
    // The unit's kind, not its id: the account's ids stay out of every record.
    info.adUnitIdentifier = Format(unitId);
    info.adFormat = Format(unitId);
    info.revenue = simulation_.settings().revenue;
    return info;
}

std::string SimulatedMediationNetwork::Format(const std::string& unitId) const {
    const AdAccount& account = Account();
    if (unitId == account.rewardedUnitId) return "REWARDED";
    if (unitId == account.interstitialUnitId) return "INTER";
    if (unitId == account.bannerUnitId) return "BANNER";
    return "UNKNOWN";
}

}  // namespace Sdk
