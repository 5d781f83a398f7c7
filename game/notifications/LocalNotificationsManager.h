#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/notifications/AndroidNotificationsPlatform.h"
#include "game/notifications/IPendingNotificationsSerializer.h"
#include "game/notifications/LocalNotificationChannel.h"
#include "game/notifications/NotificationListeners.h"
#include "game/notifications/OperatingMode.h"
#include "game/notifications/PendingNotification.h"

namespace Halvex::Notifications {

// Stands between the game and the phone's notification service: registers
// the channels, schedules notifications (at once, or through a queue when
// the mode says so), forwards those delivered while the game is on screen,
// and cancels or dismisses them by id. Everything but the listener lists
// waits for Initialize and quietly does nothing before it.
class LocalNotificationsManager final : public Engine::Component {
public:
    static constexpr std::string_view DefaultFilename = "notifications.bin";
    static constexpr double MinimumNotificationTime = 2.0;  // seconds

    // Editor fields. The default sends what it schedules: with the queue,
    // notifications wait for the game to leave the screen.
    OperatingMode mode = OperatingMode::NoQueue;
    bool autoBadging = true;

    NotificationListeners<const std::shared_ptr<IGameNotification>&> LocalNotificationDelivered;
    NotificationListeners<const std::shared_ptr<PendingNotification>&> LocalNotificationExpired;

    IGameNotificationsPlatform* Platform() const { return platform_.get(); }
    const std::vector<std::shared_ptr<PendingNotification>>& PendingNotifications() const { return pending_; }
    IPendingNotificationsSerializer* Serializer() const { return serializer_.get(); }
    void SetSerializer(std::unique_ptr<IPendingNotificationsSerializer> serializer) { serializer_ = std::move(serializer); }
    OperatingMode Mode() const { return mode; }
    bool AutoBadging() const { return autoBadging; }
    bool Initialized() const { return initialized_; }

    // Once; the first channel becomes the platform's default.
    void Initialize(std::span<const LocalNotificationChannel> channels);
    std::shared_ptr<IGameNotification> CreateNotification();
    // The queue entry when the notification was queued; none when it went to
    // the platform (or could not be scheduled at all).
    std::shared_ptr<PendingNotification> ScheduleNotification(const std::shared_ptr<IGameNotification>& notification);
    void CancelNotification(int32_t notificationId);
    void CancelAllNotifications();
    void DismissNotification(int32_t notificationId);
    void DismissAllNotifications();
    std::shared_ptr<IGameNotification> GetLastNotification();
    // Hands the queue to the platform (the app is leaving the screen): drops
    // entries due within MinimumNotificationTime, numbers badges when none
    // has one and autoBadging is on, schedules the rest.
    void ProcessQueue();

    // An id made from a hash of the time: never negative, also for the
    // smallest 32-bit value, whose negation does not fit.
    static int32_t IdFromHash(int32_t hash);
    // A 32-bit hash of the local time as "yyMMddHHmmssffffff".
    static int32_t TimeHash(LocalDateTime now);

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<LocalNotificationsManager>(); }
    LocalNotificationsManager() = default;
    LocalNotificationsManager(const LocalNotificationsManager& other)
        : Engine::Component(other), mode(other.mode), autoBadging(other.autoBadging) {}

private:
    bool Ready() const { return initialized_ && platform_; }
    void OnNotificationReceived(const std::shared_ptr<IGameNotification>& notification);
    void OnForegrounding();
    void RemoveQueued(std::optional<int32_t> id);
    int32_t UnusedId(int32_t id) const;

    std::unique_ptr<Android::AndroidNotificationsPlatform> platform_;
    std::vector<std::shared_ptr<PendingNotification>> pending_;
    std::unique_ptr<IPendingNotificationsSerializer> serializer_;
    bool initialized_ = false;
    bool inForeground = true;
    int receivedToken_ = 0;
};

}  // namespace Halvex::Notifications
