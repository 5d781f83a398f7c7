#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sdk {

// An event's parameters in the order they were added; every value is text.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// The attribution service as the game uses it: named events with string
// parameters, sent at once. Its start-up (account key, options) belongs to the
// platform, not to the game.
class AttributionClient {
public:
    virtual ~AttributionClient() = default;
    virtual void SendEvent(std::string_view name, const AttributionValues& values) = 0;
};

}  // namespace Sdk
