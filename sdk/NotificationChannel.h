#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Sdk {

// A channel of the phone's notification service, as its settings screen
// shows it. Importance and lock-screen visibility are the phone's numbers.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 0;            // 0 none, 2 low, 3 default, 4 high
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::optional<std::vector<int64_t>> vibrationPattern;  // milliseconds
    int lockScreenVisibility = 0;  // -1 secret, 0 private, 1 public
    std::string group;             // empty: none
};

}  // namespace Sdk
