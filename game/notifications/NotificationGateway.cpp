/*
 * Plans the game's local reminders, one for each usable day in notificationDays, with a randomly
 * picked title and body. Awake finds the manager and settles the days, Start initializes the
 * manager and, after a delay, ScheduleNotifications replaces whatever was scheduled before. While
 * enabled, it also listens for reminders delivered during play and dismisses them. The manager is
 * looked up again on each use, and the work is skipped when it is gone.
 */
#include "game/notifications/NotificationGateway.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceClock.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/Resources.h"
#include "game/core/Strings.h"
#include "game/core/TaskUtil.h"

namespace Halvex::Plink {

using Notifications::LocalDateTime;
using Notifications::LocalNotificationChannel;

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Without a localization object the fallback text is used, so a reminder still has words.
std::string Translate(const std::string& phrase, std::string_view fallback) {
    Sdk::Localization* l = NotificationGateway::localization;
    return l ? l->Translate(phrase, fallback) : std::string(fallback);
}

}  // namespace

// SendNotification falls back to this same ChannelId, which ties reminders to the channel
// registered in Start.
LocalNotificationChannel NotificationGateway::Channel() {
    return LocalNotificationChannel(std::string(ChannelId), "Default channel", "Default channel for local notifications",
                                    Notifications::NotificationStyle::Popup, true, false, true, false,
                                    Notifications::PrivacyMode::Public, std::nullopt);
}

// Zero is allowed, and fractions too. The upper bound also keeps the later conversion in range:
// 3650 days are about 3.15e14 microseconds, far below the 64-bit limit.
bool NotificationGateway::IsUsableDay(double day) { return std::isfinite(day) && day >= 0.0 && day <= MaxNotificationDays; }

// None means the text gives no list, and Awake then keeps the days it had. An empty result is
// different: it replaces them and leaves no reminders. A list of 1, "x", -2 and 3.5 yields 1 and
// 3.5, with two errors logged.
std::optional<std::vector<float>> NotificationGateway::ReadDays(std::string_view configText) {
    const std::optional<nlohmann::ordered_json> root = Engine::JsonRecord::Parse(configText);
    if (!root || !root->is_object()) return std::nullopt;
    const auto section = root->find("NotificationGateway");
    if (section == root->end() || !section->is_object()) return std::nullopt;
    const auto list = section->find("notificationDays");
    if (list == section->end()) return std::nullopt;
    if (!list->is_array()) {
        Engine::Log::Error("game configuration: \"notificationDays\" must be a list of days");
        return std::nullopt;
    }
    std::vector<float> days;
    for (const auto& entry : *list) {
        // The type test comes first because get throws on an entry that is not a number.
        if (entry.is_number() && IsUsableDay(entry.get<double>())) {
            days.push_back(entry.get<float>());
        } else {
            Engine::Log::Error("game configuration: a reminder day " + entry.dump() + " is left out (0 to 3650 days)");
        }
    }
    return days;
}

// Replaces only the first "{0}": "title_{0}" with index 3 gives "title_3". A format without it
// comes back unchanged, so all indexes would share one phrase.
std::string NotificationGateway::PhraseName(std::string_view format, int index) {
    std::string name(format);
    if (const size_t at = name.find("{0}"); at != std::string::npos) name.replace(at, 3, std::to_string(index));
    return name;
}

// Has to run before OnEnable and Start, which use the manager found here. Days given in seconds
// win over the configuration file, and if neither supplies a list, notificationDays keeps its
// earlier value.
void NotificationGateway::Awake() {
    notificationsManager = gameObject().GetComponent<Notifications::LocalNotificationsManager>();
    Engine::GameObject::DontDestroyOnLoad(&gameObject());
    if (notifyInSeconds) {
        // For example, 8640 seconds become 0.1 days.
        notificationDays = {static_cast<float>(*notifyInSeconds / kSecondsPerDay)};
    } else if (!configPath.empty()) {
        if (const std::optional<std::string> text = Engine::Resources::LoadText(configPath)) {
            if (std::optional<std::vector<float>> days = ReadDays(*text)) notificationDays = std::move(*days);
        }
    }
}

void NotificationGateway::OnEnable() {
    if (auto* manager = notificationsManager.Get()) {
        deliveredToken_ = manager->LocalNotificationDelivered.Add(
            [this](const std::shared_ptr<Notifications::IGameNotification>& n) { OnLocalNotificationDelivered(n); });
    }
}

// Takes off the listener added in OnEnable, which captures this and must not be called once the
// object is gone.
void NotificationGateway::OnDisable() {
    if (auto* manager = notificationsManager.Get()) manager->LocalNotificationDelivered.Remove(deliveredToken_);
    deliveredToken_ = 0;
}

void NotificationGateway::Start() {
    auto* manager = notificationsManager.Get();
    if (!manager) {
        Engine::Log::Error("NotificationGateway has no LocalNotificationsManager beside it: no reminders");
        return;
    }
    const LocalNotificationChannel channels[] = {Channel()};
    // Comes before the delayed call, since the manager creates and cancels nothing until it is
    // initialized.
    manager->Initialize(channels);
    TaskUtil::Schedule(this, [this] { ScheduleNotifications(); }, ScheduleDelayTime);
}

void NotificationGateway::ScheduleNotifications() {
    auto* manager = notificationsManager.Get();
    if (!manager) return;
    // Clears the platform's schedule and the manager's queue; otherwise reminders from an earlier
    // run would remain beside the new ones.
    manager->CancelAllNotifications();
    // With notifyInSeconds set, Awake has left a single entry, so this loop runs once.
    for (float day : notificationDays) {
        // --notify-in gives seconds, which a float of days carries only roughly.
        const double exact = notifyInSeconds ? *notifyInSeconds / kSecondsPerDay : static_cast<double>(day);
        // ReadDays has checked only days from the configuration; this also covers the seconds
        // value and days set elsewhere.
        if (IsUsableDay(exact)) ScheduleNotification(exact);
    }
}

// Expects a day that passed IsUsableDay, as llround needs a result that fits. Half a day becomes
// 43200 seconds, or 43200000000 microseconds, added to the local time.
void NotificationGateway::ScheduleNotification(double day) {
    const auto now = std::chrono::floor<std::chrono::microseconds>(Engine::DeviceClock::LocalNow());
    const LocalDateTime deliveryTime = now + std::chrono::microseconds(std::llround(day * kSecondsPerDay * 1e6));
    Engine::Random& random = Engine::World::Current().random();
    // Used directly as an index, so the table must not be empty and Range must leave out its upper
    // bound.
    const int titleIndex = random.Range(0, static_cast<int>(Strings::NotificationTitles.size()));
    const int bodyIndex = random.Range(0, static_cast<int>(Strings::NotificationBodies.size()));
    // One index picks both the phrase and its fallback, so they stand for the same title.
    const std::string title =
        Translate(PhraseName(TitlePhraseNameFormat, titleIndex), Strings::NotificationTitles[titleIndex]);
    const std::string body = Translate(PhraseName(BodyPhraseNameFormat, bodyIndex), Strings::NotificationBodies[bodyIndex]);
    SendNotification(title, body, deliveryTime);
}

// Creates and fills a notification, putting the default channel and icons in place of empty
// arguments. No id is set, so the manager supplies one if it queues it.
void NotificationGateway::SendNotification(const std::string& title, const std::string& body,
                                           LocalDateTime deliveryTime, std::optional<int32_t> badgeNumber,
                                           bool reschedule, std::string_view channelId, std::string_view smallIcon,
                                           std::string_view largeIcon) {
    auto* manager = notificationsManager.Get();
    if (!manager) return;
    const std::shared_ptr<Notifications::IGameNotification> notification = manager->CreateNotification();
    // None comes back while the manager is not ready.
    if (!notification) return;
    notification->SetTitle(title);
    notification->SetBody(body);
    notification->SetGroup(std::string(channelId.empty() ? ChannelId : channelId));
    notification->SetDeliveryTime(deliveryTime);
    notification->SetSmallIcon(std::string(smallIcon.empty() ? SmallIconIdentifier : smallIcon));
    notification->SetLargeIcon(std::string(largeIcon.empty() ? LargeIconIdentifier : largeIcon));
    // A badge given here also turns off automatic numbering for a queue that holds this
    // notification.
    if (badgeNumber) notification->SetBadgeNumber(badgeNumber);
    // Only a queued notification has an entry to carry the flag; sent directly, reschedule has no
    // effect.
    if (const auto pending = manager->ScheduleNotification(notification)) pending->Reschedule = reschedule;
}

// The manager raises this only in the foreground, so reminders arriving while the player is away
// stay displayed. Without an id there is nothing to dismiss by.
void NotificationGateway::OnLocalNotificationDelivered(
    const std::shared_ptr<Notifications::IGameNotification>& notification) {
    auto* manager = notificationsManager.Get();
    if (manager && notification && notification->Id()) manager->DismissNotification(*notification->Id());
}

}  // namespace Halvex::Plink
