/*
 * Runs the life of one app-open ad as a loop: load, hold, show, forget, load again. Failed loads
 * walk through the unit ids on a timer, and an ad that has grown too old is replaced when someone
 * asks for it. Callbacks and timers can outlast the instance, so those that touch it first check a
 * weak handle to its `life` member. The load serial tells the current answer from older ones.
 */
#include "game/ads/AppOpenAdManager.h"

#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/platform/DeviceClock.h"
#include "engine/platform/Trace.h"
#include "game/ads/AdTimers.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/services/GameAnalytics.h"
#include "sdk/AnalyticsParameter.h"
#include "sdk/AppOpenSdk.h"

namespace Halvex::Ads {

namespace {

constexpr double kMicrosPerUnit = 1'000'000.0;

void NoteAppOpen(std::string_view what, nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    if (!Engine::Trace::IsOn()) return;
    nlohmann::ordered_json fields{{"ad", std::string(what)}, {"unit", "appOpen"}};
    fields.update(extra);
    Engine::Trace::Record(Engine::Trace::kAd, fields);
}

// GetAoaUnitID returns a reference, so the case of no units needs a string that outlives the call.
const std::string kNoUnit;

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    // The constructor is private, which rules out make_unique. The network is read here once, so a
    // later UseSdk reaches only an instance made after it.
    if (!instance) instance.reset(new AppOpenAdManager(network));
    return *instance;
}

void AppOpenAdManager::UseSdk(Sdk::AppOpenSdk* sdk) { network = sdk; }

void AppOpenAdManager::ResetInstance() { instance.reset(); }

bool AppOpenAdManager::IsShowingNow() { return instance && instance->isShowingAppOpenAd; }

void AppOpenAdManager::Initialize() {
    unitIdIndex = 0;
    if (!sdk) return;
    sdk->Initialize([alive = std::weak_ptr<int>(life), this] {
        if (!alive.expired()) LoadAppOpenAd();
    });
}

const std::string& AppOpenAdManager::GetAoaUnitID() {
    const auto& ids = sdk->Account().appOpenUnitIds;
    if (ids.empty()) return kNoUnit;
    // The index is a public field, so it is checked at each use and falls back to the first unit
    // when out of range.
    if (unitIdIndex < 0 || unitIdIndex >= static_cast<int>(ids.size())) unitIdIndex = 0;
    return ids[static_cast<size_t>(unitIdIndex)];
}

void AppOpenAdManager::LoadAppOpenAd() {
    if (!sdk) return;
    const std::string& unitId = GetAoaUnitID();
    // The held ad goes before the new one is requested, so IsAoaAvailable answers false until the
    // load succeeds.
    if (appOpenAd != 0) {
        sdk->Destroy(appOpenAd);
        appOpenAd = 0;
    }
    const std::uint64_t serial = ++loadSerial;
    NoteAppOpen("Load", {{"unitIndex", unitIdIndex}});
    sdk->Load(unitId, [alive = std::weak_ptr<int>(life), this, serial](std::uint64_t ad, const std::string&) {
        if (alive.expired()) return;
        // With load 1 pending and load 2 requested, an answer carrying 1 is dropped here, before
        // it can replace the handle or start a retry of its own.
        if (serial != loadSerial) {
            // A newer load has been asked for: this answer is stale.
            if (ad != 0) sdk->Destroy(ad);
            return;
        }
        if (ad == 0) return OnLoadFailed();
        appOpenAd = ad;
        aoaLoadedTime = Engine::DeviceClock::UtcNow();
        NoteAppOpen("Loaded");
        Plink::Signals::Get<AppOpenAdLoadedEvent>().Dispatch();
    });
}

void AppOpenAdManager::OnLoadFailed() {
    // With three units, failures at index 0 and 1 move on after the short delay, and a failure at
    // 2 returns to 0 after the long one. Success leaves the index alone, so the next load starts
    // with the unit that last worked.
    ++unitIdIndex;
    double delay = SHORT_TIME_IN_SECONDS;
    if (unitIdIndex >= static_cast<int>(sdk->Account().appOpenUnitIds.size())) {
        unitIdIndex = 0;
        delay = RETRY_TIME_IN_SECONDS;
    }
    NoteAppOpen("LoadFailed", {{"retryIn", delay}});
    AdTimers::After(delay, [alive = std::weak_ptr<int>(life), this] {
        if (!alive.expired()) LoadAppOpenAd();
    });
}

bool AppOpenAdManager::IsAoaAvailable() {
    if (!sdk || appOpenAd == 0) return false;
    // The age is in fractional hours: 3 h 59 min gives about 3.98 and is still usable, while
    // exactly 4.0 counts as expired.
    const std::chrono::duration<double, std::ratio<3600>> age = Engine::DeviceClock::UtcNow() - aoaLoadedTime;
    if (age.count() >= AOA_EXPIRATION_HOURS) {
        NoteAppOpen("Expired");
        LoadAppOpenAd();
        return false;
    }
    return sdk->CanShow(appOpenAd);
}

void AppOpenAdManager::ShowAoa(AOAMode) {
    if (!sdk || appOpenAd == 0 || isShowingAppOpenAd) return;
    isShowingAppOpenAd = true;
    NoteAppOpen("Show");
    auto alive = std::weak_ptr<int>(life);
    Sdk::AppOpenCallbacks callbacks;
    callbacks.opened = [alive, this] {
        if (!alive.expired()) isShowingAppOpenAd = true;
    };
    callbacks.closed = [alive, this] {
        if (!alive.expired()) OnClosed();
    };
    callbacks.failedToOpen = [alive, this](const std::string&) {
        if (!alive.expired()) OnFailedToOpen();
    };
    callbacks.impressionRecorded = [] {};
    // Captures nothing of the manager, so the pay is reported even if the instance is gone. An
    // amount of 1,500,000 micros becomes 1.5 units.
    callbacks.paid = [](std::int64_t valueMicros, const std::string& currencyCode) {
        const float value = static_cast<float>(static_cast<double>(valueMicros) / kMicrosPerUnit);
        NoteAppOpen("Impression", {{"revenue", static_cast<double>(valueMicros) / kMicrosPerUnit}});
        const std::array<Sdk::AnalyticsParameter, 4> parameters{{
            {"ad_platform", std::string("GoogleMobileAds")},
            {"ad_format", std::string("AOA")},
            {"value", static_cast<double>(value)},
            {"currency", currencyCode},
        }};
        Analytics::GameAnalytics::LogAdImpressionEvent(parameters);
    };
    sdk->Show(appOpenAd, std::move(callbacks));
}

void AppOpenAdManager::Forget() {
    appOpenAd = 0;
    isShowingAppOpenAd = false;
}

void AppOpenAdManager::OnClosed() {
    NoteAppOpen("Hidden");
    // Comes before the event, so that listeners already find no ad showing.
    Forget();
    Plink::Signals::Get<AppOpenAdDismissedEvent>().Dispatch();
    AdTimers::After(DismissReloadSeconds, [alive = std::weak_ptr<int>(life), this] {
        if (!alive.expired()) LoadAppOpenAd();
    });
}

void AppOpenAdManager::OnFailedToOpen() {
    NoteAppOpen("ShowFailed");
    Forget();
    // No ad was seen, so the reload starts at once instead of after the pause that follows a
    // dismissal.
    LoadAppOpenAd();
}

}  // namespace Halvex::Ads
