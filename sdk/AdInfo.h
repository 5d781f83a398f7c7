#pragma once

#include <string>

namespace Sdk {

// What the ad mediation reports with a paid impression.
struct AdInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string adFormat;
    double revenue = 0.0;  // US dollars
    std::string placement;
};

}  // namespace Sdk
