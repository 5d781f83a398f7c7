/*
 * Builds a queue entry that shares ownership of its notification.
 */
#include "game/notifications/PendingNotification.h"

#include <stdexcept>

namespace Halvex::Notifications {

PendingNotification::PendingNotification(std::shared_ptr<IGameNotification> notification)
    : notification_(std::move(notification)) {
    // Tests the member, because the parameter has already been moved from.
    if (!notification_) throw std::invalid_argument("notification");
}

}  // namespace Halvex::Notifications
