/*
 * Builds the fixed settings of a channel. The short constructor delegates to the long one, which
 * moves the strings in and narrows the vibration pattern.
 */
#include "game/notifications/LocalNotificationChannel.h"

namespace Halvex::Notifications {

namespace {
// No pattern stays none and an empty one stays empty. A step of 300 passes unchanged, while
// 4294967297 would come out as 1.
std::optional<std::vector<int32_t>> Narrow(const std::optional<std::vector<int64_t>>& pattern) {
    if (!pattern) return std::nullopt;
    std::vector<int32_t> narrow;
    narrow.reserve(pattern->size());
    for (int64_t ms : *pattern) narrow.push_back(static_cast<int32_t>(ms));
    return narrow;
}
}  // namespace

// The bare flags are, in order, showsBadge, showLights, vibrates and highPriority.
LocalNotificationChannel::LocalNotificationChannel(std::string id, std::string name, std::string description)
    : LocalNotificationChannel(std::move(id), std::move(name), std::move(description), NotificationStyle::Popup, true,
                               false, true, false, PrivacyMode::Public, std::nullopt) {}

// Members are const, so this list is the one place to set them; it follows their declaration
// order, which decides initialization.
LocalNotificationChannel::LocalNotificationChannel(std::string id, std::string name, std::string description,
                                                   NotificationStyle style, bool showsBadge, bool showLights,
                                                   bool vibrates, bool highPriority, PrivacyMode privacy,
                                                   std::optional<std::vector<int64_t>> vibrationPattern)
    : Id(std::move(id)),
      Name(std::move(name)),
      Description(std::move(description)),
      ShowsBadge(showsBadge),
      ShowLights(showLights),
      Vibrates(vibrates),
      HighPriority(highPriority),
      Style(style),
      Privacy(privacy),
      VibrationPattern(Narrow(vibrationPattern)) {}

}  // namespace Halvex::Notifications
