/*
 * Translates between the game's notification interface and the phone's service. Outgoing
 * notifications are created here on the default channel, filled in by the caller and then
 * scheduled, which sends a copy of the record and marks the object only once the service accepts
 * it. Incoming ones arrive through a callback and are wrapped in a new object before the event is
 * raised. Cancelling concerns scheduled notifications, dismissing those already displayed.
 */
#include "game/notifications/AndroidNotificationsPlatform.h"

#include "engine/core/Log.h"

namespace Halvex::Notifications::Android {

AndroidNotificationsPlatform::AndroidNotificationsPlatform(Sdk::NotificationService& notificationService)
    : service_(notificationService) {
    // The callback captures `this`, so the token is kept for the destructor to unregister;
    // otherwise the service could call into a destroyed platform.
    received_ = service_.AddNotificationReceived([this](const Sdk::NotificationIntent& i) { OnNotificationReceived(i); });
}

AndroidNotificationsPlatform::~AndroidNotificationsPlatform() { service_.RemoveNotificationReceived(received_); }

Sdk::NotificationChannel AndroidNotificationsPlatform::ServiceChannel(const LocalNotificationChannel& channel) {
    Sdk::NotificationChannel c;
    c.id = channel.Id;
    c.name = channel.Name;
    c.description = channel.Description;
    // Importance and privacy cross over as plain numbers, so the game's enum values must match the
    // ones the service expects.
    c.importance = static_cast<int>(channel.Style);
    c.canBypassDnd = channel.HighPriority;
    c.canShowBadge = channel.ShowsBadge;
    c.enableLights = channel.ShowLights;
    c.enableVibration = channel.Vibrates;
    if (channel.VibrationPattern) c.vibrationPattern.emplace(channel.VibrationPattern->begin(), channel.VibrationPattern->end());
    c.lockScreenVisibility = static_cast<int>(channel.Privacy);
    return c;
}

void AndroidNotificationsPlatform::RegisterChannel(const LocalNotificationChannel& channel) {
    service_.RegisterNotificationChannel(ServiceChannel(channel));
}

std::shared_ptr<AndroidGameNotification> AndroidNotificationsPlatform::CreateAndroidNotification() {
    auto notification = std::make_shared<AndroidGameNotification>();
    // The channel is copied at creation: changing `DefaultChannelId` later does not move
    // notifications that already exist.
    notification->DeliveredChannel = DefaultChannelId;
    return notification;
}

bool AndroidNotificationsPlatform::ScheduleNotification(IGameNotification* gameNotification) {
    if (!gameNotification) {
        Engine::Log::Error("ScheduleNotification needs a notification (gameNotification)");
        return false;
    }
    // Only this platform's own type carries a service record, so another implementation of the
    // interface is refused.
    auto* android = dynamic_cast<AndroidGameNotification*>(gameNotification);
    if (!android) {
        Engine::Log::Error("Notification provided to ScheduleNotification isn't an AndroidGameNotification.");
        return false;
    }
    return ScheduleNotification(*android);
}

bool AndroidNotificationsPlatform::ScheduleNotification(AndroidGameNotification& notification) {
    const Sdk::NotificationRecord record = notification.InternalNotification();
    if (const std::optional<int32_t> id = notification.Id()) {
        // A refusal returns before anything is changed, so the notification keeps its id and
        // scheduled state.
        if (!service_.SendNotificationWithExplicitID(record, notification.DeliveredChannel, *id)) return false;
    } else {
        const std::optional<int32_t> given = service_.SendNotification(record, notification.DeliveredChannel);
        if (!given) return false;
        // The service's number is stored so that the caller can later cancel or dismiss this
        // notification by its id.
        notification.SetId(*given);
    }
    notification.MarkScheduled();
    return true;
}

void AndroidNotificationsPlatform::CancelNotification(int32_t notificationId) {
    service_.CancelScheduledNotification(notificationId);
}

void AndroidNotificationsPlatform::DismissNotification(int32_t notificationId) {
    service_.CancelDisplayedNotification(notificationId);
}

void AndroidNotificationsPlatform::CancelAllScheduledNotifications() { service_.CancelAllScheduledNotifications(); }

void AndroidNotificationsPlatform::DismissAllDisplayedNotifications() { service_.CancelAllDisplayedNotifications(); }

std::shared_ptr<IGameNotification> AndroidNotificationsPlatform::GetLastNotification() {
    const std::optional<Sdk::NotificationIntent> intent = service_.GetLastNotificationIntent();
    if (!intent) return nullptr;
    // Each call wraps the intent in a new object, whose `Scheduled` is false because that flag is
    // set only by sending.
    return std::make_shared<AndroidGameNotification>(intent->record, intent->id, intent->channel);
}

void AndroidNotificationsPlatform::OnNotificationReceived(const Sdk::NotificationIntent& intent) {
    // Without listeners there is no point in building the wrapper; the delivery is not kept for
    // later.
    if (NotificationReceived.Empty()) return;
    std::shared_ptr<IGameNotification> delivered =
        std::make_shared<AndroidGameNotification>(intent.record, intent.id, intent.channel);
    NotificationReceived.Raise(delivered);
}

}  // namespace Halvex::Notifications::Android
