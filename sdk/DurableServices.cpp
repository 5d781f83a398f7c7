/*
 * Builds the parts in the order the header declares them, so the outbox exists before the clients
 * and the sender that are given it, and pairs each stream name with the address its events go to.
 */
#include "sdk/DurableServices.h"

namespace Sdk {

DurableServices::DurableServices(const ServicesSettings& settings, const std::filesystem::path& dataFolder,
                                 const std::filesystem::path& storeFile, AttributionClient* attributionMirror,
                                 AnalyticsClient* analyticsMirror)
    : outbox(storeFile),
      attribution(outbox, attributionMirror),
      analytics(outbox, analyticsMirror),
      remoteConfig(settings, dataFolder),
      sender(outbox, settings,
             {{std::string(OutboxAttributionClient::kStream), settings.attributionUrl},
              {std::string(OutboxAnalyticsClient::kStream), settings.analyticsUrl}},
             dataFolder) {}

}  // namespace Sdk
