#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/BusSubscriptions.h"
#include "game/data/GameConfig.h"

namespace Halvex::Plink {

// App-wide state for the whole run: the user record, test-app mode, the
// start of the outside services, the clock of the last full-screen ad and
// the end of loading. The first one created becomes Instance and survives
// scene changes; a later one destroys its object.
//
// Test-app mode grants skips, hints, coins, the multiplier and skins at once
// without an ad, never makes an interstitial due, and shows the wallet's
// test button. It is the editor field IsTestApp, or the program's
// "--test-app" switch, which wins when given.
class AppManager final : public Engine::Component {
public:
    inline static Engine::Weak<AppManager> Instance;

    static constexpr int TargetFrameRate = 60;
    static constexpr std::string_view TestAppFlag = "--test-app";

    // Editor fields.
    GameConfig gameConfig;  // replaced by the configuration manager's when there is one
    bool IsTestApp = false;

    bool ServicesAreReady = false;   // the services bootstrap found its dependencies
    double lastTimeShowInters = 0.0; // game seconds of the last interstitial or paid rewarded ad

    // The services bootstrap (analytics and remote configuration), started
    // first. Unset, a stand-in records the start and reports the services ready.
    inline static std::function<void(bool isProductionMode)> initializeServices;
    // The command line's test-app switch, when given.
    inline static std::optional<bool> testAppFromCommandLine;
    // Engine chatter is switched off at start unless the program was asked for it (--log).
    inline static bool keepEngineLog = false;

    // The wallet's links to test-app mode, the coin sound and the coin
    // reports; bound by Awake, cleared when the app manager goes.
    static void BindWalletLinks();
    // What the services start answers: the running app manager keeps it.
    static void MarkServicesReady(bool ready);
    // True when `args` hold "--test-app".
    static bool HasTestAppFlag(std::span<const std::string_view> args);
    // Test-app mode of the running app manager; off without one.
    static bool TestAppMode();
    // The frame rate start-up asked for; 0 before.
    static int RequestedFrameRate() { return requestedFrameRate; }
    static void RequestFrameRate(int framesPerSecond) { requestedFrameRate = framesPerSecond; }

    bool IsLoadingFinished() const { return isLoadingFinished; }
    // Loading is over and the game scene active: StartGamePlayEvent, then the flag.
    void OnLoadingFinished();
    void SetLastTimeShowIntersAds();
    bool IsFirstOpen() const;
    // In memory; the store sees it with the next save of the user record.
    void SetFirstOpen(bool pFirstOpen);
    void OnAdsInitialized() {}

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Leaving the screen is how a phone usually ends an app: the store is
    // committed then, whatever is still pending.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<AppManager>(); }

private:
    bool IsInstance() const { return Instance.Get() == this; }
    void InitThirdPartySdks();

    bool isLoadingFinished = false;
    BusSubscriptions bus;
    inline static int requestedFrameRate = 0;
};

}  // namespace Halvex::Plink
