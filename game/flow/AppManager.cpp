/*
 * Start-up runs in two steps: Awake claims Instance, binds the wallet and loads the user record,
 * then Start brings up the services and the ads. The static functions look Instance up at each
 * call, so they also answer before the first manager exists and after it has gone. Saving,
 * start-up and teardown check IsInstance first, which keeps a duplicate from acting on the shared
 * state.
 */
#include "game/flow/AppManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ads/AAdManager.h"
#include "game/ads/AdManagerFactory.h"
#include "game/audio/SoundController.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/data/GameConfigManager.h"
#include "game/data/GameData.h"
#include "game/data/Wallet.h"
#include "game/services/GameAnalytics.h"
#include "game/services/ServicesGateway.h"

namespace Halvex::Plink {

// The whole argument has to match: "--test-app=1" does not count.
bool AppManager::HasTestAppFlag(std::span<const std::string_view> args) {
    return std::find(args.begin(), args.end(), TestAppFlag) != args.end();
}

bool AppManager::TestAppMode() {
    const AppManager* app = Instance.Get();
    return app && app->IsTestApp;
}

void AppManager::BindWalletLinks() {
    Wallet::links.isTestApp = &AppManager::TestAppMode;
    // The sound controller is looked up at each call, so one that is created later or destroyed
    // meanwhile is handled.
    Wallet::links.playCoinsSound = [] {
        if (SoundController* sound = SoundController::instance.Get()) sound->PlayCoins();
    };
    Wallet::links.spentCoins = &Analytics::GameAnalytics::SendSpendVirtualCurrencyToAttribution;
    Wallet::links.earnedCoins = &Analytics::GameAnalytics::SendEarnVirtualCurrencyToAttribution;
}

void AppManager::MarkServicesReady(bool ready) {
    if (AppManager* app = Instance.Get()) app->ServicesAreReady = ready;
}

void AppManager::Awake() {
    Engine::Log::SetEnabled(keepEngineLog);
    RequestFrameRate(TargetFrameRate);
    // Returning here keeps a duplicate from loading the user record a second time and from taking
    // over Instance.
    if (Instance && !IsInstance()) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    Engine::GameObject::DontDestroyOnLoad(&gameObject());
    // A given false wins too and turns off a ticked IsTestApp; only an empty optional leaves the
    // field as it is.
    if (testAppFromCommandLine) IsTestApp = *testAppFromCommandLine;
    BindWalletLinks();
    isLoadingFinished = false;
    lastTimeShowInters = 0.0;
    GameData::LoadUserData();
}

void AppManager::Start() {
    if (IsInstance()) InitThirdPartySdks();
}

void AppManager::OnEnable() {
    bus.Subscribe<AdManagerInitializedEvent>(this, &AppManager::OnAdsInitialized);
}

void AppManager::OnDisable() { bus.UnsubscribeAll(); }

void AppManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && IsInstance()) GameData::Save();
}

void AppManager::OnApplicationPause(bool paused) {
    if (!paused || !IsInstance()) return;
    GameData::Save();
    Analytics::GameAnalytics::FlushEvents();  // a phone may end a paused app without warning
}

void AppManager::OnDestroy() {
    // A duplicate is destroyed while the first manager still runs; without this check it would
    // clear Instance and unbind the wallet's links.
    if (!IsInstance()) return;
    Instance.Reset();
    Wallet::links = {};
}

void AppManager::InitThirdPartySdks() {
    // The configuration has to be copied first, because the running mode read next comes from it
    // and decides how both the services and the ads start.
    if (const GameConfigManager* config = GameConfigManager::Instance.Get()) gameConfig = config->GameConfig();
    const bool isProductionMode = gameConfig.runningMode == RunningMode::Production;
    // Analytics and remote configuration first: the ad manager reports to them.
    if (initializeServices) {
        initializeServices(isProductionMode);
    } else {
        Analytics::ServicesGateway::InitializeServices(isProductionMode, &AppManager::MarkServicesReady);
    }
    Ads::AdManagerFactory::GetAdManager().Init(isProductionMode);
}

void AppManager::OnLoadingFinished() {
    Signals::Get<StartGamePlayEvent>().Dispatch();
    isLoadingFinished = true;
}

void AppManager::SetLastTimeShowIntersAds() { lastTimeShowInters = Engine::World::Current().time().time; }

bool AppManager::IsFirstOpen() const { return GameData::userData.firstOpen; }

void AppManager::SetFirstOpen(bool pFirstOpen) { GameData::userData.firstOpen = pFirstOpen; }

}  // namespace Halvex::Plink
