#include "sdk/OutboxAnalyticsClient.h"

#include <nlohmann/json.hpp>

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
    if (mirror_) mirror_->LogEvent(name, parameters);
    if (!collectionEnabled_) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    std::string id = EventRecord::NewId();
    std::string body = EventRecord::Write(id, name, params, userId_);
    outbox_.Add(std::string(kStream), std::move(id), std::move(body));
}

}  // namespace Sdk
