#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Sdk {

// A local wall-clock reading (see Engine::DeviceClock::LocalNow), in
// microseconds so that the year 1 still fits.
using LocalTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

// One notification as the phone's service keeps it. Every field starts at
// zero or empty, as the service's own record does.
struct NotificationRecord {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    LocalTime fireTime{};
    int32_t number = 0;  // the badge; -1 means none
    bool shouldAutoCancel = false;
    std::string intentData;
};

// A notification the service delivered or opened the app with.
struct NotificationIntent {
    int32_t id = 0;
    std::string channel;
    NotificationRecord record;
};

}  // namespace Sdk
