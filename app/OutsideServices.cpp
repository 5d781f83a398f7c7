#include "app/OutsideServices.h"

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ScriptHooks.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Resources.h"
#include "game/ads/AdManagerFactory.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/data/GameData.h"
#include "game/notifications/AndroidNotificationsPlatform.h"
#include "game/notifications/NotificationGateway.h"
#include "game/services/GameAnalytics.h"
#include "game/services/RemoteConfigsManager.h"
#include "game/services/ServicesGateway.h"
#include "sdk/DurableServices.h"
#include "sdk/StandInServices.h"

namespace App {

namespace {
constexpr const char* kAdSettingsFile = "ads.json";

// Owns the clients whose addresses UseDurable hands out. Null until then, and again after Stop.
std::unique_ptr<Sdk::DurableServices> durable;

// The shipped settings may be missing or damaged: the game then keeps its
// events on this machine, as with empty URLs.
std::optional<Sdk::ServicesSettings> Settings(const LaunchOptions& options, std::string& error) {
    // A file named on the command line has no fallback: if it fails to load, the caller gets the
    // empty result and the reason.
    if (!options.services.empty()) return Sdk::ServicesSettings::Load(options.services, error);
    auto settings = Sdk::ServicesSettings::Load(Engine::Resources::Root() / "services.json", error);
    if (!settings) {
        Engine::Log::Error(error + "; the services stay on this machine");
        // The settings are now usable although `error` still holds text, so callers must go by the
        // result and not by the message.
        settings.emplace();
    }
    return settings;
}

}  // namespace

void OutsideServices::UseStandIns() {
    Sdk::StandInServices& services = Sdk::StandInServices::Get();
    Halvex::Analytics::GameAnalytics::UseClients(&services.attribution, &services.analytics);
    // The empty callback replaces the one that reaches into `durable`, just as the null client
    // below drops its remote values.
    Halvex::Analytics::GameAnalytics::UseEventFlush({});
    Halvex::Analytics::ServicesGateway::UseBootstrap(&services.bootstrap);
    Halvex::Notifications::Android::AndroidNotificationsPlatform::UseService(&services.notifications);
    Halvex::Plink::NotificationGateway::localization = &services.localization;
    Halvex::Ads::AdManagerFactory::UseMediationSdk(&services.mediation);
    Halvex::Ads::AppOpenAdManager::UseSdk(&services.appOpen);
    Halvex::Config::RemoteConfigsManager::UseClient(nullptr);
}

bool OutsideServices::UseAdSettings(const LaunchOptions& options, std::string& error) {
    const std::filesystem::path file =
        options.adsFile.empty() ? Engine::Resources::Root() / kAdSettingsFile : std::filesystem::path(options.adsFile);
    std::optional<Sdk::AdNetworkSettings> settings = Sdk::AdNetworkSettings::Load(file, error);
    Sdk::AdSimulation& ads = Sdk::StandInServices::Get().ads;
    // The default goes in before the settings are applied, because they may say otherwise.
    ads.SetAutoCloseDefault(options.headless);
    // Bound before the settings are checked, so a script's "ads" action is connected even when the
    // file is missing.
    BindScriptHook();
    if (!settings) {
        // Without the account's settings no network can serve an ad: the game runs its no-ad paths.
        Sdk::AdNetworkSettings none;
        none.fillRate = 0.0;
        none.bannerFill = none.appOpenFill = false;
        ads.Use(std::move(none));
        return false;
    }
    ads.Use(std::move(*settings));
    return true;
}

void OutsideServices::BindScriptHook() {
    Sdk::AdSimulation& ads = Sdk::StandInServices::Get().ads;
    // The script's "ads" action was checked when the script was read.
    ScriptHooks::instance().ads = [&ads](const nlohmann::json& value) {
        std::string problem;
        ads.Configure(value, problem);
    };
}

bool OutsideServices::UseDurable(const LaunchOptions& options, std::string& error) {
    auto settings = Settings(options, error);
    if (!settings) return false;
    // Either side can switch the network off, and neither can overrule the other to switch it on.
    settings->offline = settings->offline || options.offline;
    const Engine::KeyValueStore& store = Halvex::Plink::GameData::Store();  // opened first: the outbox shares its file
    Sdk::StandInServices& standIns = Sdk::StandInServices::Get();
    // Lets go of an earlier set of services before a new one is built on the same files. It comes
    // after the settings are read, so a bad file leaves the running services in place.
    Stop();
    durable = std::make_unique<Sdk::DurableServices>(*settings, Engine::DataFolder::Path(),
                                                     store.persistent() ? store.path() : std::filesystem::path(),
                                                     &standIns.attribution, &standIns.analytics);
    Halvex::Analytics::GameAnalytics::UseClients(&durable->attribution, &durable->analytics);
    // The callback looks at `durable` each time it runs and holds no pointer of its own, so a late
    // call finds null and does nothing.
    Halvex::Analytics::GameAnalytics::UseEventFlush([] {
        if (durable) durable->sender.FlushSoon();
    });
    Halvex::Config::RemoteConfigsManager::UseClient(&durable->remoteConfig);
    return true;
}

void OutsideServices::Stop() {
    // Must come before the reset, or the game would be left with pointers into a destroyed object.
    UseStandIns();
    durable.reset();
}

}  // namespace App
