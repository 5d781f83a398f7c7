#pragma once

#include "sdk/AttributionClient.h"

namespace Sdk {

// Stands in for the attribution service: each event becomes an "attribution"
// trace entry {"event": name, "params": {name: text, ...}} in sending order.
class TraceAttributionClient final : public AttributionClient {
public:
    void SendEvent(std::string_view name, const AttributionValues& values) override;
};

}  // namespace Sdk
