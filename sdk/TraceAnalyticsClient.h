#pragma once

#include <string>

#include "sdk/AnalyticsClient.h"

namespace Sdk {

// Stands in for the analytics service: logged events become "analytics" trace
// entries {"event": name, "params": {name: text or number, ...}} while
// collection is enabled (it starts disabled, as the service does until the
// game turns it on); the user id goes with each event once set.
class TraceAnalyticsClient final : public AnalyticsClient {
public:
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(std::string_view userId) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    bool collectionEnabled() const { return collectionEnabled_; }
    const std::string& userId() const { return userId_; }

private:
    bool collectionEnabled_ = false;
    std::string userId_;
};

}  // namespace Sdk
