/*
 * Writes each attribution event to the trace as one JSON record, and does nothing while tracing is
 * off.
 */
#include "sdk/TraceAttributionClient.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Trace.h"

namespace Sdk {

void TraceAttributionClient::SendEvent(std::string_view name, const AttributionValues& values) {
    if (!Engine::Trace::IsOn()) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Values stay text, even those that look like numbers.
    for (const auto& [key, text] : values) params[key] = text;
    Engine::Trace::Record(Engine::Trace::kAttribution,
                          nlohmann::ordered_json{{"event", std::string(name)}, {"params", std::move(params)}});
}

}  // namespace Sdk
