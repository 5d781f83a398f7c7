#pragma once

#include <span>
#include <string>
#include <string_view>

#include "sdk/AnalyticsParameter.h"
#include "sdk/AttributionClient.h"

namespace Sdk {

// The JSON text of one delivered event, the same on the wire and in the
// JSON-lines files: {"id", "event", "params", "at"} and, for analytics, "user".
// Every id is new (random per run, counted within it), so a receiver can
// drop a batch it already has. Written straight into one string, since it
// runs on the frame that reports the event.
class EventRecord final {
public:
    EventRecord() = delete;

    static std::string NewId();
    // Parameters keep their order; text is escaped, and bytes that are not
    // UTF-8 become U+FFFD rather than breaking the line.
    static std::string Write(std::string_view id, std::string_view event, const AttributionValues& params);
    static std::string Write(std::string_view id, std::string_view event, std::span<const AnalyticsParameter> params,
                             std::string_view user);
};

}  // namespace Sdk
