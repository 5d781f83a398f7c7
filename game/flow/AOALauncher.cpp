/*
 * Two occasions can bring up an app-open ad here: an ad that loads while the loading screen is
 * still up, and the app's return to the foreground. Both ask ShouldShowAOA, record the answer in
 * the trace and call ShowAoa only on a yes. The foreground path also measures the time since
 * timePaused, which Awake, a move to the background and the end of another full-screen ad each
 * reset.
 */
#include "game/flow/AOALauncher.h"

#include "engine/core/GameObject.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Trace.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/GetDeviceAdId.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/data/GameData.h"
#include "game/flow/AppManager.h"
#include "game/services/RemoteConfigsManager.h"

namespace Halvex::Plink {

namespace {
using Ads::AppOpenAdManager;

const char* ModeName(Ads::AOAMode mode) { return mode == Ads::AOAMode::CoolStarts ? "CoolStarts" : "AppSwitch"; }
}  // namespace

int AOALauncher::IntervalAfterPause() {
    return intervalAfterPauseSource ? intervalAfterPauseSource()
                                    : Config::RemoteConfigsManager::Instance().GetAOAIntervalAfterPause();
}

AOALauncher& AOALauncher::AddToScene() {
    Engine::GameObject* object = Engine::GameObject::Create("AOALauncher");
    auto* launcher = object->AddComponent<AOALauncher>();
    launcher->aoaMode = AOAMode::Both;  // the game's scene allows both occasions
    // The mode is asked for through a function because AppManager replaces gameConfig in its
    // Start; a value copied here could be the old one. Without an app manager the answer is
    // production.
    object->AddComponent<Ads::GetDeviceAdId>()->isProductionMode = [] {
        const AppManager* app = AppManager::Instance.Get();
        return !app || app->gameConfig.runningMode == RunningMode::Production;
    };
    return *launcher;
}

// A default time_point is the clock's epoch, which would make the first time away look decades
// long and pass any interval.
AOALauncher::AOALauncher() : timePaused(Engine::DeviceClock::UtcNow()) {}

void AOALauncher::Awake() {
    timePaused = Engine::DeviceClock::UtcNow();
    Engine::GameObject::DontDestroyOnLoad(&gameObject());  // it watches the whole run, not only loading
}

void AOALauncher::OnEnable() {
    bus.Subscribe<FullscreenAdsShownEvent>(this, &AOALauncher::OnFullscreenAdsShown);
    bus.Subscribe<FullscreenAdsHiddenEvent>(this, &AOALauncher::OnFullscreenAdsHidden);
    bus.Subscribe<Ads::AppOpenAdLoadedEvent>(this, &AOALauncher::OnAppOpenAdLoaded);
    bus.Subscribe<Ads::AppOpenAdDismissedEvent>(this, &AOALauncher::OnAppOpenAdDismissed);
}

void AOALauncher::OnDisable() { bus.UnsubscribeAll(); }

void AOALauncher::Start() { AppOpenAdManager::Instance().Initialize(); }

void AOALauncher::OnApplicationPause(bool paused) {
    OnAppStateChanged(paused ? AppState::Background : AppState::Foreground);
}

// No app manager counts as still loading, so the cold-start path stays open.
bool AOALauncher::LoadingFinished() {
    const AppManager* app = AppManager::Instance.Get();
    return app && app->IsLoadingFinished();
}

bool AOALauncher::ShouldShowAOA(AOAMode mode) {
    if (aoaMode != AOAMode::Both && aoaMode != mode) return false;
    if (AppManager::TestAppMode()) return false;
    if (OtherFullscreenAdShowing) return false;
    AppOpenAdManager& manager = AppOpenAdManager::Instance();
    if (manager.IsShowingAppOpenAd()) return false;
    if (!manager.IsAoaAvailable()) return false;
    if (GameData::AppOpenCount() < GameData::AppOpenAdStart()) return false;
    if (mode == AOAMode::AppSwitch) {
        // Fractions of a second count: with an interval of 10, a return after 9.9 seconds shows
        // nothing and one after 10.0 may. A clock set back while away gives a negative time, which
        // stays below the interval.
        const std::chrono::duration<double> away = Engine::DeviceClock::UtcNow() - timePaused;
        if (away.count() < static_cast<double>(IntervalAfterPause())) return false;
    }
    return true;
}

void AOALauncher::OnAppStateChanged(AppState state) {
    if (state == AppState::Background) {
        timePaused = Engine::DeviceClock::UtcNow();
        return;
    }
    // This runs before the decision, so any change it makes to the open count already applies to
    // this return.
    GameData::OnUserOpenApp();
    const bool show = ShouldShowAOA(AOAMode::AppSwitch);
    Engine::Trace::Record(Engine::Trace::kAd, {{"ad", "AppOpenDecision"}, {"mode", ModeName(AOAMode::AppSwitch)},
                                               {"show", show}});
    if (show) AppOpenAdManager::Instance().ShowAoa(AOAMode::AppSwitch);
}

void AOALauncher::OnFullscreenAdsShown() { OtherFullscreenAdShowing = true; }

void AOALauncher::OnFullscreenAdsHidden() {
    OtherFullscreenAdShowing = false;
    // The interval starts again when the other ad closes. If the app left at second 0, the ad
    // closed at 30 and the foreground call comes at 35, only 5 seconds count.
    timePaused = Engine::DeviceClock::UtcNow();
}

void AOALauncher::OnAppOpenAdLoaded() {
    if (LoadingFinished()) return;  // it waits for the next return from the background
    const bool show = ShouldShowAOA(AOAMode::CoolStarts);
    Engine::Trace::Record(Engine::Trace::kAd, {{"ad", "AppOpenDecision"}, {"mode", ModeName(AOAMode::CoolStarts)},
                                               {"show", show}});
    if (show) AppOpenAdManager::Instance().ShowAoa(AOAMode::CoolStarts);
}

// After loading, the dismissal restarts the interstitial clock, as an interstitial would; before
// that, it is loading that has to end.
void AOALauncher::OnAppOpenAdDismissed() {
    if (LoadingFinished()) {
        if (AppManager* app = AppManager::Instance.Get()) app->SetLastTimeShowIntersAds();
        return;
    }
    Signals::Get<ForceStopGameLoading>().Dispatch();
}

}  // namespace Halvex::Plink
