#pragma once

#include <memory>

#include "game/notifications/IGameNotification.h"

namespace Halvex::Notifications {

// A notification waiting in the manager's queue.
class PendingNotification final {
public:
    // Throws std::invalid_argument for none: a queue entry always has one.
    explicit PendingNotification(std::shared_ptr<IGameNotification> notification);

    bool Reschedule = false;
    const std::shared_ptr<IGameNotification>& Notification() const { return notification_; }

private:
    std::shared_ptr<IGameNotification> notification_;
};

}  // namespace Halvex::Notifications
