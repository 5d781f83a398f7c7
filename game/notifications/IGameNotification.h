/*
 * An abstract notification that passes between the game, the manager, the platform and the
 * serializer. The platform creates it, the caller fills it through the setters, and the manager
 * then queues it or hands it to the platform.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/NotificationRecord.h"

namespace Halvex::Notifications {

using LocalDateTime = Sdk::LocalTime;

// One notification, before or after delivery.
class IGameNotification {
public:
    virtual ~IGameNotification() = default;

    // May be none: the manager fills it in only when it queues the notification. Cancelling and
    // dismissing go by this number.
    virtual std::optional<int32_t> Id() const = 0;
    virtual void SetId(std::optional<int32_t> id) = 0;
    virtual std::string Title() const = 0;
    virtual void SetTitle(std::string title) = 0;
    virtual std::string Body() const = 0;
    virtual void SetBody(std::string body) = 0;
    virtual std::optional<std::string> Subtitle() const = 0;
    virtual void SetSubtitle(std::optional<std::string> subtitle) = 0;
    virtual std::string Data() const = 0;
    virtual void SetData(std::string data) = 0;
    virtual std::string Group() const = 0;
    virtual void SetGroup(std::string group) = 0;
    virtual std::optional<int32_t> BadgeNumber() const = 0;
    virtual void SetBadgeNumber(std::optional<int32_t> badge) = 0;
    virtual bool ShouldAutoCancel() const = 0;
    virtual void SetShouldAutoCancel(bool autoCancel) = 0;
    // None means no set time: the manager then hands it straight to the platform, even in queue
    // mode.
    virtual std::optional<LocalDateTime> DeliveryTime() const = 0;
    virtual void SetDeliveryTime(std::optional<LocalDateTime> time) = 0;
    // True once the platform has accepted it.
    virtual bool Scheduled() const = 0;
    virtual std::string SmallIcon() const = 0;
    virtual void SetSmallIcon(std::string icon) = 0;
    virtual std::string LargeIcon() const = 0;
    virtual void SetLargeIcon(std::string icon) = 0;
};

}  // namespace Halvex::Notifications
