#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sdk/NotificationChannel.h"
#include "sdk/NotificationRecord.h"

namespace Sdk {

// The phone's local notification service: channels, notifications sent for
// a fire time, the tray of delivered ones and the notification the app was
// opened through. Received callbacks run on the main thread.
class NotificationService {
public:
    using Received = std::function<void(const NotificationIntent&)>;
    using Token = int;

    virtual ~NotificationService() = default;

    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    // The new id, or none when the service refused it (no such channel).
    virtual std::optional<int32_t> SendNotification(const NotificationRecord& record, const std::string& channel) = 0;
    // False when the service refused it (no such channel).
    virtual bool SendNotificationWithExplicitID(const NotificationRecord& record, const std::string& channel,
                                                int32_t id) = 0;
    virtual void CancelScheduledNotification(int32_t id) = 0;
    virtual void CancelDisplayedNotification(int32_t id) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    virtual std::optional<NotificationIntent> GetLastNotificationIntent() = 0;

    virtual Token AddNotificationReceived(Received received) = 0;
    virtual void RemoveNotificationReceived(Token token) = 0;

    // The app left the screen or came back. A phone's service knows this by
    // itself; what falls due while the app is away goes to the tray only.
    virtual void AppInBackground(bool inBackground) = 0;
};

}  // namespace Sdk
