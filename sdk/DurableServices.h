#pragma once

#include <filesystem>

#include "sdk/EventOutbox.h"
#include "sdk/EventSender.h"
#include "sdk/HttpRemoteConfigClient.h"
#include "sdk/OutboxAnalyticsClient.h"
#include "sdk/OutboxAttributionClient.h"
#include "sdk/ServicesSettings.h"

namespace Sdk {

// The real clients of the outside services for one run: remote values over
// HTTP and events through the outbox in the save store's file, delivered by
// the sender. The mirrors (trace clients) hear every event as well.
// Destroying it ends the sender and writes what is still queued.
class DurableServices final {
public:
    DurableServices(const ServicesSettings& settings, const std::filesystem::path& dataFolder,
                    const std::filesystem::path& storeFile, AttributionClient* attributionMirror = nullptr,
                    AnalyticsClient* analyticsMirror = nullptr);

    EventOutbox outbox;
    OutboxAttributionClient attribution;
    OutboxAnalyticsClient analytics;
    HttpRemoteConfigClient remoteConfig;
    EventSender sender;  // last: it stops before what it reads from goes
};

}  // namespace Sdk
