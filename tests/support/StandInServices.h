#pragma once

#include "game/notifications/AndroidNotificationsPlatform.h"
#include "game/notifications/NotificationGateway.h"
#include "game/services/GameAnalytics.h"
#include "game/services/RemoteConfigsManager.h"
#include "game/services/ServicesGateway.h"
#include "sdk/StandInServices.h"

namespace TestSupport {

// What the program does at start: the game gets the stand-ins of the outside
// services. Every test program of the game does it before its first test
// (StandInServicesEnvironment); a test that swaps them puts these back.
inline void UseStandInServices() {
    Sdk::StandInServices& services = Sdk::StandInServices::Get();
    Halvex::Analytics::GameAnalytics::UseClients(&services.attribution, &services.analytics);
    Halvex::Analytics::ServicesGateway::UseBootstrap(&services.bootstrap);
    Halvex::Notifications::Android::AndroidNotificationsPlatform::UseService(&services.notifications);
    Halvex::Plink::NotificationGateway::localization = &services.localization;
    Halvex::Analytics::GameAnalytics::UseEventFlush({});
    Halvex::Config::RemoteConfigsManager::UseClient(nullptr);
}

}  // namespace TestSupport
