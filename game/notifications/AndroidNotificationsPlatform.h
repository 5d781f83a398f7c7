#pragma once

#include <memory>
#include <string>

#include "game/notifications/AndroidGameNotification.h"
#include "game/notifications/IGameNotificationsPlatform.h"
#include "game/notifications/LocalNotificationChannel.h"
#include "sdk/NotificationService.h"

namespace Halvex::Notifications::Android {

// The manager's platform over the phone's local notification service.
class AndroidNotificationsPlatform final : public IGameNotificationsPlatform {
public:
    // The service the program hands the game; none: no platform can be made.
    inline static Sdk::NotificationService* service = nullptr;
    static void UseService(Sdk::NotificationService* s) { service = s; }

    explicit AndroidNotificationsPlatform(Sdk::NotificationService& notificationService);
    ~AndroidNotificationsPlatform() override;
    AndroidNotificationsPlatform(const AndroidNotificationsPlatform&) = delete;
    AndroidNotificationsPlatform& operator=(const AndroidNotificationsPlatform&) = delete;

    std::string DefaultChannelId;

    // The channel in the service's terms.
    static Sdk::NotificationChannel ServiceChannel(const LocalNotificationChannel& channel);
    void RegisterChannel(const LocalNotificationChannel& channel);

    std::shared_ptr<IGameNotification> CreateNotification() override { return CreateAndroidNotification(); }
    std::shared_ptr<AndroidGameNotification> CreateAndroidNotification();
    bool ScheduleNotification(IGameNotification* gameNotification) override;
    // Sent with its id, or given the service's new one; scheduled once the service took it.
    bool ScheduleNotification(AndroidGameNotification& notification);
    void CancelNotification(int32_t notificationId) override;
    void DismissNotification(int32_t notificationId) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    std::shared_ptr<IGameNotification> GetLastNotification() override;
    // The service hears where the app is, as a phone's would by itself.
    void OnForeground() override { service_.AppInBackground(false); }
    void OnBackground() override { service_.AppInBackground(true); }

private:
    void OnNotificationReceived(const Sdk::NotificationIntent& intent);

    Sdk::NotificationService& service_;
    Sdk::NotificationService::Token received_ = 0;
};

}  // namespace Halvex::Notifications::Android
