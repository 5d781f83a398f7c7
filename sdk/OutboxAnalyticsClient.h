#pragma once

#include <string>

#include "sdk/AnalyticsClient.h"

namespace Sdk {

class EventOutbox;

// The analytics service through the outbox: while collection is enabled
// (it starts disabled, as the service does), each logged event is queued
// with the user id once set. A mirror (the trace client) hears every call.
class OutboxAnalyticsClient final : public AnalyticsClient {
public:
    static constexpr std::string_view kStream = "analytics";

    explicit OutboxAnalyticsClient(EventOutbox& outbox, AnalyticsClient* mirror = nullptr)
        : outbox_(outbox), mirror_(mirror) {}
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(std::string_view userId) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

private:
    EventOutbox& outbox_;
    AnalyticsClient* mirror_;
    bool collectionEnabled_ = false;
    std::string userId_;
};

}  // namespace Sdk
