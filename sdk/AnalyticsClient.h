#pragma once

#include <span>
#include <string_view>

#include "sdk/AnalyticsParameter.h"

namespace Sdk {

// The analytics service as the game uses it. Calls never fail visibly.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
};

}  // namespace Sdk
