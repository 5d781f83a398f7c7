#pragma once

#include <cstdint>

namespace Halvex::Notifications {

// How the notification manager treats what it is asked to schedule (a flag set).
enum class OperatingMode : int32_t {
    NoQueue = 0,
    Queue = 1,  // notifications with a delivery time wait in the manager's queue
    ClearOnForegrounding = 2,
    QueueAndClear = 3,
    RescheduleAfterClearing = 4,
    QueueClearAndReschedule = 7,
};

constexpr bool HasFlag(OperatingMode mode, OperatingMode flag) {
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(flag)) != 0;
}

}  // namespace Halvex::Notifications
