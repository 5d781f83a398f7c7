#pragma once

#include "sdk/AttributionClient.h"

namespace Sdk {

class EventOutbox;

// The attribution service through the outbox: each event is queued for
// delivery at once, without touching the disk on the calling frame. A
// mirror (the trace client, for headless runs) hears every event too.
class OutboxAttributionClient final : public AttributionClient {
public:
    static constexpr std::string_view kStream = "attribution";

    explicit OutboxAttributionClient(EventOutbox& outbox, AttributionClient* mirror = nullptr)
        : outbox_(outbox), mirror_(mirror) {}
    void SendEvent(std::string_view name, const AttributionValues& values) override;

private:
    EventOutbox& outbox_;
    AttributionClient* mirror_;
};

}  // namespace Sdk
