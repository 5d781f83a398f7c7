#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/notifications/IPendingNotificationsSerializer.h"

namespace Halvex::Notifications {

// The manager's queue in a small binary file, all integers little-endian:
// version byte 0, a signed 32-bit count, then per notification: has-id
// byte, id (int32, when it has one), title, body, subtitle and group
// (each a 7-bit length prefix and UTF-8 bytes), has-badge byte, badge
// (int32, when it has one), delivery time (int64 ticks of 100 ns since
// 0001-01-01 00:00, local). Reading checks every field against the bytes
// there are and refuses another version; the file is replaced whole.
class DefaultSerializer final : public IPendingNotificationsSerializer {
public:
    static constexpr uint8_t Version = 0;

    explicit DefaultSerializer(std::filesystem::path file) : file_(std::move(file)) {}

    bool Serialize(const std::vector<std::shared_ptr<PendingNotification>>& notifications) override;
    std::optional<std::vector<std::shared_ptr<IGameNotification>>> Deserialize(
        IGameNotificationsPlatform& platform) override;

    static std::string Encode(const std::vector<std::shared_ptr<PendingNotification>>& notifications);
    // None, with `error` saying what is wrong, unless all of `bytes` is one well-formed queue.
    static std::optional<std::vector<std::shared_ptr<IGameNotification>>> Decode(std::string_view bytes,
                                                                                  IGameNotificationsPlatform& platform,
                                                                                  std::string& error);

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace Halvex::Notifications
