#pragma once

namespace Halvex::Notifications {

// A channel's importance; the numbers are the phone's (there is no 1).
enum class NotificationStyle { None = 0, NoSound = 2, Default = 3, Popup = 4 };

}  // namespace Halvex::Notifications
