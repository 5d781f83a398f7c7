/*
 * Asks the platform for the advertising id when the component starts and logs the answer through
 * one callback shared by the class.
 */
#include "game/ads/GetDeviceAdId.h"

#include "engine/core/Log.h"
#include "engine/platform/AdvertisingId.h"

namespace Halvex::Ads {

// For id "abc" with tracking on and an empty error, the text after the prefix is ">> advertisingId
// abc True " with a space at the end.
std::string GetDeviceAdId::Line(const std::string& advertisingId, bool trackingEnabled, const std::string& error) {
    return std::string(Prefix) + ">> advertisingId " + advertisingId + " " + (trackingEnabled ? "True" : "False") +
           " " + error;
}

void GetDeviceAdId::Start() {
    // Set before the request, so an answer that arrives at once already finds the right value.
    writeAnswer = isProductionMode && !isProductionMode();
    // One callback for the class, as the platform asks.
    static const Engine::AdvertisingId::Callback answer = [](const std::string& id, bool tracking,
                                                             const std::string& error) {
        if (writeAnswer && Engine::Log::Enabled()) Engine::Log::Info(Line(id, tracking, error));
    };
    Engine::AdvertisingId::RequestAsync(answer);
}

}  // namespace Halvex::Ads
