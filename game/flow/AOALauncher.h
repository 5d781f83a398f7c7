#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "game/ads/AOAMode.h"
#include "game/core/BusSubscriptions.h"

namespace Halvex::Plink {

// Decides when an app-open ad shows: on a cold start while the loading
// screen is still up (its dismissal then ends loading at once), and on a
// return from the background after the remote interval. It keeps app-open
// ads away from other full-screen ads, from players with fewer app opens
// than the remote start and from test builds. The window's minimise and
// restore and the script's "app" action are the background and foreground.
//
// Time in the background is measured on the UTC clock, so a time-zone or
// daylight-saving change while away neither shortens nor lengthens it.
class AOALauncher final : public Engine::Component {
public:
    using AOAMode = Ads::AOAMode;
    enum class AppState { Foreground, Background };

    static constexpr int DefaultIntervalAfterPause = 10;  // seconds; the remote configuration's default
    static constexpr const char* KeyIntervalAfterPause = "aOAIntervalAfterPause";

    // Set by tests; unset, the remote configuration's "aOAIntervalAfterPause" (default 10).
    inline static std::function<int()> intervalAfterPauseSource;
    static int IntervalAfterPause();

    // Editor field.
    AOAMode aoaMode = AOAMode::CoolStarts;

    std::chrono::system_clock::time_point timePaused;
    bool OtherFullscreenAdShowing = false;

    // The launcher's object in the loading scene, with the advertising-id diagnostic beside it.
    static AOALauncher& AddToScene();

    AOALauncher();
    bool ShouldShowAOA(AOAMode mode);
    bool IsSupportMode(AOAMode mode) const { return aoaMode == mode || aoaMode == AOAMode::Both; }
    void OnAppStateChanged(AppState state);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<AOALauncher>(); }

private:
    void OnFullscreenAdsShown();
    void OnFullscreenAdsHidden();
    void OnAppOpenAdLoaded();
    void OnAppOpenAdDismissed();
    static bool LoadingFinished();

    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
