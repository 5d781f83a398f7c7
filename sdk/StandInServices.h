#pragma once

#include "sdk/ContentLocalization.h"
#include "sdk/LocalNotificationService.h"
#include "sdk/AdSimulation.h"
#include "sdk/LocalServicesBootstrap.h"
#include "sdk/SimulatedAppOpenNetwork.h"
#include "sdk/SimulatedMediationNetwork.h"
#include "sdk/TraceAnalyticsClient.h"
#include "sdk/TraceAttributionClient.h"

namespace Sdk {

// One of each stand-in for the outside services this machine lacks, for the
// whole process. The program (and the test programs) hand them to the game
// at start; the game itself never picks a stand-in.
struct StandInServices final {
    TraceAttributionClient attribution;
    TraceAnalyticsClient analytics;
    LocalServicesBootstrap bootstrap;
    LocalNotificationService notifications;
    ContentLocalization localization;
    AdSimulation ads;  // declared before the networks that use it
    SimulatedMediationNetwork mediation{ads};
    SimulatedAppOpenNetwork appOpen{ads};

    static StandInServices& Get();
};

}  // namespace Sdk
