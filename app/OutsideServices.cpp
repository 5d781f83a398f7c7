#include "app/OutsideServices.h"

#include "game/notifications/AndroidNotificationsPlatform.h"
#include "game/notifications/NotificationGateway.h"
#include "game/services/GameAnalytics.h"
#include "game/services/ServicesGateway.h"
#include "sdk/StandInServices.h"

namespace App {

void OutsideServices::UseStandIns() {
    Sdk::StandInServices& services = Sdk::StandInServices::Get();
    Halvex::Analytics::GameAnalytics::UseClients(&services.attribution, &services.analytics);
    Halvex::Analytics::ServicesGateway::UseBootstrap(&services.bootstrap);
    Halvex::Notifications::Android::AndroidNotificationsPlatform::UseService(&services.notifications);
    Halvex::Plink::NotificationGateway::localization = &services.localization;
}

}  // namespace App
