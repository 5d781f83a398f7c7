#pragma once

#include <string>
#include <vector>

namespace Sdk {

// The publisher's account settings of the ad networks: read from the ad
// settings file, handed to the networks and never written to a log or trace.
struct AdAccount {
    std::string sdkKey;
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    std::string bannerUnitId;
    std::vector<std::string> appOpenUnitIds;  // tried in order
};

}  // namespace Sdk
