#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Sdk {

// The callbacks of one shown app-open ad, called on the main thread.
struct AppOpenCallbacks {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const std::string& error)> failedToOpen;
    std::function<void()> impressionRecorded;
    std::function<void(std::int64_t valueMicros, const std::string& currencyCode)> paid;
};

}  // namespace Sdk
