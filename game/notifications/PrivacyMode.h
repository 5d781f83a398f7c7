#pragma once

namespace Halvex::Notifications {

// What a channel's notifications show on the lock screen; the phone's numbers.
enum class PrivacyMode { Secret = -1, Private = 0, Public = 1 };

}  // namespace Halvex::Notifications
