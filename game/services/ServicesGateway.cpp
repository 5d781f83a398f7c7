#include "game/services/ServicesGateway.h"

#include "engine/platform/DeviceId.h"
#include "engine/platform/Trace.h"
#include "game/data/GameData.h"
#include "game/services/GameAnalytics.h"
#include "game/services/RemoteConfigsManager.h"

namespace Halvex::Analytics {

namespace {

Sdk::ServicesBootstrap* bootstrapInUse = nullptr;

}  // namespace

const std::string& ServicesGateway::deviceUniqueIdentifier() {
    static const std::string id = Engine::DeviceId::Get();
    return id;
}

void ServicesGateway::UseBootstrap(Sdk::ServicesBootstrap* bootstrap) { bootstrapInUse = bootstrap; }

void ServicesGateway::InitializeServices(bool isProductionMode, ReadyCallback onReady) {
    Engine::Trace::Record(Engine::Trace::kState, {{"app", "InitializeServices"}, {"production", isProductionMode}});
    using LogLevel = Sdk::ServicesBootstrap::LogLevel;
    if (!bootstrapInUse) {  // the program chose no services: none are ready
        if (onReady) onReady(false);
        return;
    }
    // The player data lowers the app-open count by the remote start value;
    // until the values arrive (or without services) it reads the constructor's.
    Plink::GameData::SetAppOpenAdStartSource(
        [] { return Config::RemoteConfigsManager::Instance().GetAppOpenAdStart(); });
    Sdk::ServicesBootstrap& bootstrap = *bootstrapInUse;
    bootstrap.SetLogLevel(isProductionMode ? LogLevel::Error : LogLevel::Debug);
    bootstrap.CheckAndFixDependenciesAsync([onReady](Sdk::ServicesBootstrap::DependencyStatus status) {
        const bool available = status == Sdk::ServicesBootstrap::DependencyStatus::Available;
        // Without the dependencies the run goes on with no analytics user and
        // remote configuration's defaults.
        if (available) {
            InitAnalyticsParams();
            Config::RemoteConfigsManager::Instance().InitDefaultConfigs();
        }
        if (onReady) onReady(available);
    });
}

void ServicesGateway::InitAnalyticsParams() {
    Sdk::AnalyticsClient& analytics = GameAnalytics::analyticsClient();
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.SetUserId(deviceUniqueIdentifier());
}

}  // namespace Halvex::Analytics
