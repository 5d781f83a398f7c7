#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Sdk {

// The JSON text of one delivered event, the same on the wire and in the
// JSON-lines files: {"id", "event", "params", "at"} and, for analytics, "user".
// Every id is new (random per run, counted within it), so a receiver can
// drop a batch it already has.
class EventRecord final {
public:
    EventRecord() = delete;

    static std::string NewId();
    // `params` keeps its order; values are escaped by the JSON writer.
    static std::string Write(std::string_view id, std::string_view event, const nlohmann::ordered_json& params,
                             std::string_view user = {});
};

}  // namespace Sdk
