/*
 * Holds the parts of the notification that need more than plain forwarding to the service's
 * record: its starting time, the badge and the delivery time.
 */
#include "game/notifications/AndroidGameNotification.h"

#include <chrono>

#include "engine/core/Log.h"

namespace Halvex::Notifications::Android {

namespace {
// 0001-01-01 00:00, the service's zero time.
constexpr auto kYearOne = std::chrono::sys_days{std::chrono::year{1} / 1 / 1};
}  // namespace

AndroidGameNotification::AndroidGameNotification() {
    // `DefaultSerializer` writes this time as 0 ticks, the same as no time.
    record_.fireTime = std::chrono::time_point_cast<std::chrono::microseconds>(kYearOne);
}

AndroidGameNotification::AndroidGameNotification(const Sdk::NotificationRecord& record, int32_t id,
                                                 std::string channel)
    : DeliveredChannel(std::move(channel)), record_(record), id_(id) {}

std::optional<int32_t> AndroidGameNotification::BadgeNumber() const {
    // The record has no empty badge, so -1 stands for none, matching what `SetBadgeNumber` writes.
    if (record_.number == -1) return std::nullopt;
    return record_.number;
}

void AndroidGameNotification::SetDeliveryTime(std::optional<LocalDateTime> time) {
    if (!time) {
        Engine::Log::Error("a notification's delivery time needs a value; it is left as it was");
        return;
    }
    record_.fireTime = *time;
}

}  // namespace Halvex::Notifications::Android
