#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/notifications/IGameNotificationsPlatform.h"
#include "game/notifications/PendingNotification.h"

namespace Halvex::Notifications {

// Keeps the manager's queue between runs.
class IPendingNotificationsSerializer {
public:
    virtual ~IPendingNotificationsSerializer() = default;
    // False when it could not be written.
    virtual bool Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) = 0;
    // The notifications kept, made through `platform`; none when nothing
    // was kept or what was kept cannot be read.
    virtual std::optional<std::vector<std::shared_ptr<IGameNotification>>> Deserialize(
        IGameNotificationsPlatform& platform) = 0;
};

}  // namespace Halvex::Notifications
