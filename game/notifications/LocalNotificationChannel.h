#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/notifications/NotificationStyle.h"
#include "game/notifications/PrivacyMode.h"

namespace Halvex::Notifications {

// A notification channel as the player sees it in the system settings.
// Read-only once built.
class LocalNotificationChannel final {
public:
    // Badge and vibration on, lights off, a pop-up, public, no pattern.
    LocalNotificationChannel(std::string id, std::string name, std::string description);
    // The pattern's values are kept as 32-bit milliseconds (truncated).
    LocalNotificationChannel(std::string id, std::string name, std::string description, NotificationStyle style,
                             bool showsBadge, bool showLights, bool vibrates, bool highPriority, PrivacyMode privacy,
                             std::optional<std::vector<int64_t>> vibrationPattern);

    const std::string Id;
    const std::string Name;
    const std::string Description;
    const bool ShowsBadge;
    const bool ShowLights;
    const bool Vibrates;
    const bool HighPriority;
    const NotificationStyle Style;
    const PrivacyMode Privacy;
    const std::optional<std::vector<int32_t>> VibrationPattern;
};

}  // namespace Halvex::Notifications
