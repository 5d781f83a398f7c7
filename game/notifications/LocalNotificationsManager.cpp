/*
 * Carries notifications from the game to the platform object and reports deliveries and expiries
 * back. Initialize builds the platform; until then, and after OnDestroy, the calls that need it
 * return early. In queue mode a notification with a delivery time waits in pending_, Update drops
 * entries whose time has passed, and losing focus hands the rest over through ProcessQueue. Coming
 * back to the foreground empties the queue. All times compared here are local times in whole
 * microseconds.
 */
#include "game/notifications/LocalNotificationsManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceClock.h"
#include "game/notifications/DefaultSerializer.h"

namespace Halvex::Notifications {

namespace {

// Flooring to microseconds matches the six fraction digits TimeHash prints.
LocalDateTime LocalNow() { return std::chrono::floor<std::chrono::microseconds>(Engine::DeviceClock::LocalNow()); }

// FNV-1a: any fixed 32-bit string hash serves, and this one is the same everywhere.
int32_t Hash32(std::string_view text) {
    uint32_t hash = 2166136261u;
    // The cast makes bytes above 127 hash alike whether char is signed or not, and the unsigned
    // product wraps at 2^32 by definition.
    for (char c : text) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int32_t>(hash);
}

}  // namespace

// Widening to 64 bits comes before the negation, which would overflow in 32 bits for the smallest
// value. For example, -5 gives 5.
int32_t LocalNotificationsManager::IdFromHash(int32_t hash) {
    const int64_t wide = hash;
    // 2^31 has no 32-bit form; it folds to 0 like every other value keeps its magnitude.
    return static_cast<int32_t>((wide < 0 ? -wide : wide) & 0x7FFFFFFF);
}

// Prints the time as 18 zero-padded digits and hashes that text, so a time of 14:07:09.000123 ends
// it in 140709000123. The padding keeps each field at a fixed place, so different times within a
// century give different texts.
int32_t LocalNotificationsManager::TimeHash(LocalDateTime now) {
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{now - day};
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02u%02u%02ld%02ld%02ld%06ld", static_cast<int>(date.year()) % 100,
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(clock.hours().count()), static_cast<long>(clock.minutes().count()),
                  static_cast<long>(clock.seconds().count()), static_cast<long>(clock.subseconds().count()));
    return Hash32(text);
}

void LocalNotificationsManager::Initialize(std::span<const LocalNotificationChannel> channels) {
    if (initialized_) return;
    // Set before the service check, so a start that fails is not tried again; platform_ then stays
    // null and Ready() stays false.
    initialized_ = true;
    if (!Android::AndroidNotificationsPlatform::service) {
        Engine::Log::Error("no notification service: reminders are off");
        return;
    }
    platform_ = std::make_unique<Android::AndroidNotificationsPlatform>(*Android::AndroidNotificationsPlatform::service);
    for (const LocalNotificationChannel& channel : channels) {
        platform_->RegisterChannel(channel);
        // Later channels leave the default alone once it has a non-empty id.
        if (platform_->DefaultChannelId.empty()) platform_->DefaultChannelId = channel.Id;
    }
    pending_.clear();
    // The listener captures this, so OnDestroy has to remove it by the token kept here.
    receivedToken_ = platform_->NotificationReceived.Add(
        [this](const std::shared_ptr<IGameNotification>& n) { OnNotificationReceived(n); });
    // A serializer given through SetSerializer before this call is kept.
    if (!serializer_) serializer_ = std::make_unique<DefaultSerializer>(Engine::DataFolder::Path() / DefaultFilename);
    OnForegrounding();
}

std::shared_ptr<IGameNotification> LocalNotificationsManager::CreateNotification() {
    return Ready() ? platform_->CreateNotification() : nullptr;
}

std::shared_ptr<PendingNotification> LocalNotificationsManager::ScheduleNotification(
    const std::shared_ptr<IGameNotification>& notification) {
    if (!notification || !Ready()) return nullptr;
    // Both conditions are needed to queue: without a delivery time there is nothing for
    // ProcessQueue to order or Update to expire, so the notification goes to the platform at once.
    if (HasFlag(mode, OperatingMode::Queue) && notification->DeliveryTime()) {
        // An id the caller has set is kept as it is; only a missing one is made up and checked
        // against the queue.
        if (!notification->Id()) notification->SetId(UnusedId(IdFromHash(TimeHash(LocalNow()))));
        auto pending = std::make_shared<PendingNotification>(notification);
        pending_.push_back(pending);
        return pending;
    }
    platform_->ScheduleNotification(notification.get());
    return nullptr;
}

// Counts up from the given id until no queued entry has it: with 7 and 8 taken, 7 becomes 9. After
// the largest int32 it goes on at 0, so ids stay non-negative. Only pending_ is searched.
int32_t LocalNotificationsManager::UnusedId(int32_t id) const {
    // Two made in the same microsecond hash alike, and the second would
    // replace the first on the phone: step on to a free one.
    auto used = [this](int32_t candidate) {
        return std::any_of(pending_.begin(), pending_.end(),
                           [&](const auto& p) { return p->Notification()->Id() == candidate; });
    };
    while (used(id)) id = id == std::numeric_limits<int32_t>::max() ? 0 : id + 1;
    return id;
}

// Removes the first entry with this id, and does nothing when there is none.
void LocalNotificationsManager::RemoveQueued(std::optional<int32_t> id) {
    const auto it = std::find_if(pending_.begin(), pending_.end(),
                                 [&](const auto& p) { return p->Notification()->Id() == id; });
    if (it != pending_.end()) pending_.erase(it);
}

// Cancels at the platform and in the queue; an entry left in pending_ would still be scheduled by
// the next ProcessQueue.
void LocalNotificationsManager::CancelNotification(int32_t notificationId) {
    if (!Ready()) return;
    platform_->CancelNotification(notificationId);
    RemoveQueued(notificationId);
}

void LocalNotificationsManager::CancelAllNotifications() {
    if (!Ready()) return;
    platform_->CancelAllScheduledNotifications();
    pending_.clear();
}

void LocalNotificationsManager::DismissNotification(int32_t notificationId) {
    if (Ready()) platform_->DismissNotification(notificationId);
}

void LocalNotificationsManager::DismissAllNotifications() {
    if (Ready()) platform_->DismissAllDisplayedNotifications();
}

std::shared_ptr<IGameNotification> LocalNotificationsManager::GetLastNotification() {
    return Ready() ? platform_->GetLastNotification() : nullptr;
}

void LocalNotificationsManager::ProcessQueue() {
    if (!Ready() || pending_.empty()) return;
    // 2.0 seconds become 2000000 microseconds. An entry due in 1.5 seconds is dropped below, while
    // one due in exactly 2 is kept.
    const LocalDateTime soonest = LocalNow() + std::chrono::microseconds(static_cast<int64_t>(MinimumNotificationTime * 1e6));
    std::erase_if(pending_, [&](const auto& p) {
        const IGameNotification& n = *p->Notification();
        return !n.Scheduled() && n.DeliveryTime() && *n.DeliveryTime() < soonest;
    });
    // A single badge set by the game turns automatic numbering off for the whole queue.
    const bool badged = std::any_of(pending_.begin(), pending_.end(),
                                    [](const auto& p) { return p->Notification()->BadgeNumber().has_value(); });
    const bool numbering = !badged && autoBadging;
    if (numbering) {
        // Earliest first, entries without a time last; the stable sort keeps equal times in the
        // order they were queued.
        std::stable_sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
            const auto ta = a->Notification()->DeliveryTime(), tb = b->Notification()->DeliveryTime();
            return ta && (!tb || *ta < *tb);
        });
        int32_t badge = 1;
        for (const auto& p : pending_) {
            // Entries due in one and three hours get badges 1 and 2. Those already scheduled are
            // skipped and use up no number.
            if (p->Notification()->DeliveryTime() && !p->Notification()->Scheduled()) p->Notification()->SetBadgeNumber(badge++);
        }
    }
    for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
        // The check keeps a second run from scheduling an accepted entry again.
        if (!(*it)->Notification()->Scheduled()) platform_->ScheduleNotification((*it)->Notification().get());
    }
    // The numbers were only for the platform. Left in place, they would look like badges set by
    // the game and stop the numbering on the next run.
    if (numbering) {
        for (const auto& p : pending_) {
            if (p->Notification()->DeliveryTime()) p->Notification()->SetBadgeNumber(std::nullopt);
        }
    }
}

void LocalNotificationsManager::Update() {
    if (pending_.empty() || !HasFlag(mode, OperatingMode::Queue)) return;
    const LocalDateTime now = LocalNow();
    // Going from the back, an erase shifts only entries already visited.
    for (size_t i = pending_.size(); i-- > 0;) {
        const std::optional<LocalDateTime> time = pending_[i]->Notification()->DeliveryTime();
        if (!time || *time >= now) continue;
        // This copy keeps the entry alive after the erase, so listeners get a valid object and see
        // a queue that no longer holds it.
        const std::shared_ptr<PendingNotification> expired = pending_[i];
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        LocalNotificationExpired.Raise(expired);
    }
}

// Raises the event first and then drops the queue entry, so that Update does not also report it as
// expired. Out of the foreground it does neither.
void LocalNotificationsManager::OnNotificationReceived(const std::shared_ptr<IGameNotification>& notification) {
    if (!inForeground) return;
    LocalNotificationDelivered.Raise(notification);
    if (!pending_.empty()) RemoveQueued(notification->Id());
}

// Needs platform_ to be set, which both callers have checked. Entries forgotten here no longer
// expire through Update.
void LocalNotificationsManager::OnForegrounding() {
    pending_.clear();
    platform_->OnForeground();
}

// On loss of focus the queue is processed before the platform is told of the background; on
// return, the queue is emptied.
void LocalNotificationsManager::OnApplicationFocus(bool hasFocus) {
    if (!Ready()) return;
    inForeground = hasFocus;
    if (hasFocus) {
        OnForegrounding();
        return;
    }
    // The queue is handed over while the game can still act, as it leaves the screen.
    if (HasFlag(mode, OperatingMode::Queue)) ProcessQueue();
    platform_->OnBackground();
}

// The listener goes before the platform that holds its list. Since initialized_ stays true, a
// later Initialize does not bring the manager back. Without a platform there is nothing to undo.
void LocalNotificationsManager::OnDestroy() {
    if (!platform_) return;
    platform_->NotificationReceived.Remove(receivedToken_);
    platform_.reset();
    inForeground = false;
}

}  // namespace Halvex::Notifications
