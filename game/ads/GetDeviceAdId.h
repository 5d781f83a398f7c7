#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Halvex::Ads {

// A diagnostic: before its first frame it asks the platform for the
// advertising id and writes the answer to the debug log. The id is personal
// data: it goes only to a log that was asked for (--log), never in a
// production build.
class GetDeviceAdId final : public Engine::Component {
public:
    static constexpr const char* Prefix = "[whiskerby-dev]";

    // Bound by whoever places it; unbound counts as production.
    std::function<bool()> isProductionMode;

    // The log line for an answer.
    static std::string Line(const std::string& advertisingId, bool trackingEnabled, const std::string& error);

    void Start() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<GetDeviceAdId>(); }

private:
    inline static bool writeAnswer = false;  // the shared callback's: not a production build
};

}  // namespace Halvex::Ads
