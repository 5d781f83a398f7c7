#pragma once

#include <cstdint>
#include <memory>

#include "game/notifications/IGameNotification.h"
#include "game/notifications/NotificationListeners.h"

namespace Halvex::Notifications {

// The phone's notification service as the manager sees it.
class IGameNotificationsPlatform {
public:
    virtual ~IGameNotificationsPlatform() = default;

    // A notification delivered while the app runs.
    NotificationListeners<const std::shared_ptr<IGameNotification>&> NotificationReceived;

    virtual std::shared_ptr<IGameNotification> CreateNotification() = 0;
    // False when it was refused (none, a notification of another platform,
    // or a service that would not take it); it is then not scheduled.
    virtual bool ScheduleNotification(IGameNotification* gameNotification) = 0;
    virtual void CancelNotification(int32_t notificationId) = 0;
    virtual void DismissNotification(int32_t notificationId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    // The notification the app was last opened through, or none.
    virtual std::shared_ptr<IGameNotification> GetLastNotification() = 0;
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;
};

}  // namespace Halvex::Notifications
