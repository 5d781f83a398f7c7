#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/notifications/LocalNotificationChannel.h"
#include "game/notifications/LocalNotificationsManager.h"
#include "sdk/Localization.h"

namespace Halvex::Plink {

// The game's reminders. At every start, one second in, it cancels whatever
// was scheduled before and schedules one reminder per entry of
// notificationDays, each with the game's title and a random body in the
// player's language. A reminder delivered while the game is on screen is
// taken out of the tray. Lives beside the LocalNotificationsManager on the
// start-up object, which survives scene changes.
class NotificationGateway final : public Engine::Component {
public:
    static constexpr std::string_view ChannelId = "notification_channel_hvx_fernwick";
    static constexpr std::string_view LargeIconIdentifier = "large_icon";
    static constexpr std::string_view SmallIconIdentifier = "small_icon";
    static constexpr float ScheduleDelayTime = 1.0f;  // seconds after the first frame
    static constexpr std::string_view TitlePhraseNameFormat = "Title_{0}";
    static constexpr std::string_view BodyPhraseNameFormat = "Body_{0}";
    // Offsets further out than this are taken for a slip of the pen.
    static constexpr double MaxNotificationDays = 3650.0;

    // Editor data: days from the moment of scheduling, fractions allowed;
    // read from the game configuration ("NotificationGateway") when it has them.
    std::vector<float> notificationDays{1.0f, 3.0f, 7.0f};
    std::string configPath = "config";
    Engine::Weak<Notifications::LocalNotificationsManager> notificationsManager;

    // The program's --notify-in: one reminder this many seconds out, in
    // place of the day offsets, so a person can watch one arrive.
    inline static std::optional<double> notifyInSeconds;
    // The localisation the program hands the game; none: the built-in texts.
    inline static Sdk::Localization* localization = nullptr;

    static Notifications::LocalNotificationChannel Channel();
    // Usable offsets: finite, not negative, at most MaxNotificationDays.
    static bool IsUsableDay(double day);
    // Reads {"NotificationGateway": {"notificationDays": [...]}} from a
    // configuration text; none when it has no such list. Unusable entries are
    // left out, said on stderr.
    static std::optional<std::vector<float>> ReadDays(std::string_view configText);
    // The phrase "Title_3" of "Title_{0}" and 3.
    static std::string PhraseName(std::string_view format, int index);

    // Builds and schedules one notification; empty texts pick the defaults.
    void SendNotification(const std::string& title, const std::string& body, Notifications::LocalDateTime deliveryTime,
                          std::optional<int32_t> badgeNumber = std::nullopt, bool reschedule = false,
                          std::string_view channelId = {}, std::string_view smallIcon = {},
                          std::string_view largeIcon = {});

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<NotificationGateway>(); }
    NotificationGateway() = default;
    NotificationGateway(const NotificationGateway& other)
        : Engine::Component(other), notificationDays(other.notificationDays), configPath(other.configPath) {}

private:
    void ScheduleNotifications();
    void ScheduleNotification(double day);
    void OnLocalNotificationDelivered(const std::shared_ptr<Notifications::IGameNotification>& notification);

    int deliveredToken_ = 0;
};

}  // namespace Halvex::Plink
