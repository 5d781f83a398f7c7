/*
 * Forwards each call to the mirror, if there is one, and queues events in the outbox under a fresh
 * id while collection is on.
 */
#include "sdk/OutboxAnalyticsClient.h"

#include "sdk/EventOutbox.h"
#include "sdk/EventRecord.h"

namespace Sdk {

void OutboxAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    if (mirror_) mirror_->SetAnalyticsCollectionEnabled(enabled);
}

void OutboxAnalyticsClient::SetUserId(std::string_view userId) {
    userId_ = userId;
    if (mirror_) mirror_->SetUserId(userId);
}

void OutboxAnalyticsClient::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // Ahead of the collection check, so the mirror also hears events that are not queued.
    if (mirror_) mirror_->LogEvent(name, parameters);
    if (!collectionEnabled_) return;
    std::string id = EventRecord::NewId();
    // Must run before `id` is moved away below.
    std::string body = EventRecord::Write(id, name, parameters, userId_);
    outbox_.Add(std::string(kStream), std::move(id), std::move(body));
}

}  // namespace Sdk
