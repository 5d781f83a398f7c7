#include "app/OutsideServices.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ScriptHooks.h"
#include "engine/storage/Resources.h"
#include "game/ads/AdManagerFactory.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/notifications/AndroidNotificationsPlatform.h"
#include "game/notifications/NotificationGateway.h"
#include "game/services/GameAnalytics.h"
#include "game/services/ServicesGateway.h"
#include "sdk/StandInServices.h"

namespace App {

namespace {
constexpr const char* kAdSettingsFile = "ads.json";
}  // namespace

void OutsideServices::UseStandIns() {
    Sdk::StandInServices& services = Sdk::StandInServices::Get();
    Halvex::Analytics::GameAnalytics::UseClients(&services.attribution, &services.analytics);
    Halvex::Analytics::ServicesGateway::UseBootstrap(&services.bootstrap);
    Halvex::Notifications::Android::AndroidNotificationsPlatform::UseService(&services.notifications);
    Halvex::Plink::NotificationGateway::localization = &services.localization;
    Halvex::Ads::AdManagerFactory::UseMediationSdk(&services.mediation);
    Halvex::Ads::AppOpenAdManager::UseSdk(&services.appOpen);
}

bool OutsideServices::UseAdSettings(const LaunchOptions& options, std::string& error) {
    const std::filesystem::path file =
        options.adsFile.empty() ? Engine::Resources::Root() / kAdSettingsFile : std::filesystem::path(options.adsFile);
    std::optional<Sdk::AdNetworkSettings> settings = Sdk::AdNetworkSettings::Load(file, error);
    Sdk::AdSimulation& ads = Sdk::StandInServices::Get().ads;
    ads.SetAutoCloseDefault(options.headless);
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

}  // namespace App
