#pragma once

#include "game/notifications/IGameNotification.h"
#include "sdk/NotificationRecord.h"

namespace Halvex::Notifications::Android {

// One notification of the phone's service: its record, plus what the service
// does not keep for the game: the id, the channel to send on (the group, to
// the manager) and whether the service has taken it.
class AndroidGameNotification final : public IGameNotification {
public:
    // An empty record: badge 0, fire time 0001-01-01 00:00.
    AndroidGameNotification();
    // One the service delivered or opened the app with.
    AndroidGameNotification(const Sdk::NotificationRecord& record, int32_t id, std::string channel);

    std::optional<int32_t> Id() const override { return id_; }
    void SetId(std::optional<int32_t> id) override { id_ = id; }
    std::string Title() const override { return record_.title; }
    void SetTitle(std::string title) override { record_.title = std::move(title); }
    std::string Body() const override { return record_.text; }
    void SetBody(std::string body) override { record_.text = std::move(body); }
    // The service has no subtitle.
    std::optional<std::string> Subtitle() const override { return std::nullopt; }
    void SetSubtitle(std::optional<std::string>) override {}
    std::string Data() const override { return record_.intentData; }
    void SetData(std::string data) override { record_.intentData = std::move(data); }
    std::string Group() const override { return DeliveredChannel; }
    void SetGroup(std::string group) override { DeliveredChannel = std::move(group); }
    std::optional<int32_t> BadgeNumber() const override;
    void SetBadgeNumber(std::optional<int32_t> badge) override { record_.number = badge.value_or(-1); }
    bool ShouldAutoCancel() const override { return record_.shouldAutoCancel; }
    void SetShouldAutoCancel(bool autoCancel) override { record_.shouldAutoCancel = autoCancel; }
    std::optional<LocalDateTime> DeliveryTime() const override { return record_.fireTime; }
    // The record always has a fire time: none is refused and leaves it as it was.
    void SetDeliveryTime(std::optional<LocalDateTime> time) override;
    bool Scheduled() const override { return scheduled_; }
    std::string SmallIcon() const override { return record_.smallIcon; }
    void SetSmallIcon(std::string icon) override { record_.smallIcon = std::move(icon); }
    std::string LargeIcon() const override { return record_.largeIcon; }
    void SetLargeIcon(std::string icon) override { record_.largeIcon = std::move(icon); }

    Sdk::NotificationRecord InternalNotification() const { return record_; }
    void MarkScheduled() { scheduled_ = true; }

    std::string DeliveredChannel;

private:
    Sdk::NotificationRecord record_;
    std::optional<int32_t> id_;
    bool scheduled_ = false;
};

}  // namespace Halvex::Notifications::Android
