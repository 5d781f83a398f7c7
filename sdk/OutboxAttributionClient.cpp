/*
 * Writes each event as a record under a fresh id, queues it, then passes the same name and values
 * to the mirror.
 */
#include "sdk/OutboxAttributionClient.h"

#include "sdk/EventOutbox.h"
#include "sdk/EventRecord.h"

namespace Sdk {

void OutboxAttributionClient::SendEvent(std::string_view name, const AttributionValues& values) {
    std::string id = EventRecord::NewId();
    std::string body = EventRecord::Write(id, name, values);
    outbox_.Add(std::string(kStream), std::move(id), std::move(body));
    if (mirror_) mirror_->SendEvent(name, values);
}

}  // namespace Sdk
