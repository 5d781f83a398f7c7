/*
 * Writes each logged event to the trace as one JSON record if collection and tracing are both on;
 * otherwise the event is dropped, not kept for later.
 */
#include "sdk/TraceAnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Trace.h"

namespace Sdk {

void TraceAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }

void TraceAnalyticsClient::SetUserId(std::string_view userId) { userId_ = userId; }

void TraceAnalyticsClient::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (!collectionEnabled_ || !Engine::Trace::IsOn()) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // The visit stores whichever type the variant holds, so numbers stay numbers; a repeated
        // name keeps its last value.
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    nlohmann::ordered_json fields = {{"event", std::string(name)}, {"params", std::move(params)}};
    if (!userId_.empty()) fields["user"] = userId_;
    Engine::Trace::Record(Engine::Trace::kAnalytics, fields);
}

}  // namespace Sdk
