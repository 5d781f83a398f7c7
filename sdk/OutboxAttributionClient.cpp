#include "sdk/OutboxAttributionClient.h"

#include <nlohmann/json.hpp>

#include "sdk/EventOutbox.h"
#include "sdk/EventRecord.h"

namespace Sdk {

void OutboxAttributionClient::SendEvent(std::string_view name, const AttributionValues& values) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, text] : values) params[key] = text;
    std::string id = EventRecord::NewId();
    std::string body = EventRecord::Write(id, name, params);
    outbox_.Add(std::string(kStream), std::move(id), std::move(body));
    if (mirror_) mirror_->SendEvent(name, values);
}

}  // namespace Sdk
