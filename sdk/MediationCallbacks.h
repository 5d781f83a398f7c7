#pragma once

#include <functional>
#include <string>

#include "sdk/AdInfo.h"

namespace Sdk {

// The callbacks of one ad unit of the mediation network, each with the unit
// id. Full-screen units use them all (reward and click for rewarded units
// only); banners use loaded, loadFailed and revenuePaid. The network calls
// them on the main thread.
struct MediationCallbacks {
    std::function<void(const std::string& unitId, const AdInfo& info)> loaded;
    std::function<void(const std::string& unitId, int errorCode)> loadFailed;
    std::function<void(const std::string& unitId, int errorCode, const AdInfo& info)> displayFailed;
    std::function<void(const std::string& unitId, const AdInfo& info)> displayed;
    std::function<void(const std::string& unitId, const AdInfo& info)> hidden;
    std::function<void(const std::string& unitId, const AdInfo& info)> clicked;
    std::function<void(const std::string& unitId, const std::string& label, int amount, const AdInfo& info)>
        rewardReceived;
    std::function<void(const std::string& unitId, const AdInfo& info)> revenuePaid;
};

}  // namespace Sdk
