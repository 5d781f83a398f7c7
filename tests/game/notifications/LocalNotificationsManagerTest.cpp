/*
 * Exercises the manager that stands between the game and the notification service. Notifications
 * are made by the manager, given a time and handed back to it; depending on the mode they go to
 * the service at once or wait in a queue until the game loses focus. Frames drive expiry of queued
 * items and forwarding of deliveries, and the tests move the clock and the focus by hand to reach
 * each case. The mode is set before Initialize, and most of the manager's work needs Initialize
 * first.
 */
#include "game/notifications/LocalNotificationsManager.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "tests/game/notifications/NotificationFixture.h"

namespace {

using Halvex::Notifications::IGameNotification;
using Halvex::Notifications::LocalNotificationChannel;
using Halvex::Notifications::LocalNotificationsManager;
using Halvex::Notifications::OperatingMode;
using Halvex::Notifications::PendingNotification;

class ManagerTest : public NotificationTest::Fixture {
protected:
    void SetUp() override {
        // The base sets up the world and the service first, so that both exist when the game
        // object and its manager are created.
        Fixture::SetUp();
        manager = Engine::GameObject::Create("Notifications")->AddComponent<LocalNotificationsManager>();
    }
    // Kept out of SetUp so that a test can choose the mode, remove the service or look at the
    // manager before it is initialised. The order of the channels matters, as the first becomes
    // the default.
    void Initialize() {
        const LocalNotificationChannel channels[] = {{"main", "Main", ""}, {"second", "Second", ""}};
        manager->Initialize(channels);
    }
    // Without a value no delivery time is set. The manager must be initialised and have a service,
    // because CreateNotification otherwise returns null and this dereferences it.
    std::shared_ptr<IGameNotification> Make(std::optional<double> inSeconds) {
        auto n = manager->CreateNotification();
        n->SetTitle("t");
        n->SetBadgeNumber(std::nullopt);  // a fresh phone notification reads 0, which counts as a badge
        if (inSeconds) n->SetDeliveryTime(In(*inSeconds));
        return n;
    }
    LocalNotificationsManager* manager = nullptr;
};

TEST_F(ManagerTest, BeforeInitializeNothingHappens) {
    EXPECT_EQ(manager->CreateNotification(), nullptr);
    EXPECT_EQ(manager->ScheduleNotification(nullptr), nullptr);
    // These calls have to be harmless while there is no platform; reaching the checks below is
    // part of the test.
    manager->CancelAllNotifications();
    manager->OnApplicationFocus(false);
    EXPECT_TRUE(service->Channels().empty());
    EXPECT_EQ(manager->Platform(), nullptr);
}

TEST_F(ManagerTest, InitializeRegistersTheChannelsOnceAndTheFirstIsTheDefault) {
    Initialize();
    // A second call must change nothing: two channels give two events, not four.
    Initialize();
    EXPECT_EQ(Events("channel").size(), 2u);
    ASSERT_NE(manager->Platform(), nullptr);
    EXPECT_EQ(manager->CreateNotification()->Group(), "main");
    EXPECT_NE(manager->Serializer(), nullptr);
}

TEST_F(ManagerTest, WithoutAServiceTheManagerStaysQuiet) {
    // Undoes the choice made by the base SetUp, and has to come before Initialize for the manager
    // to start without a service.
    Halvex::Notifications::Android::AndroidNotificationsPlatform::UseService(nullptr);
    Initialize();
    // Having no service still counts as initialised; what shows the difference is that
    // CreateNotification returns null.
    EXPECT_TRUE(manager->Initialized());
    EXPECT_EQ(manager->CreateNotification(), nullptr);
    manager->CancelAllNotifications();
    manager->OnApplicationFocus(false);
}

TEST_F(ManagerTest, TheDefaultModeSendsAtOnce) {
    Initialize();
    EXPECT_EQ(manager->Mode(), OperatingMode::NoQueue);
    auto n = Make(60);
    // In this mode null does not mean failure. No queue entry exists to return, and success shows
    // in the notification's own Scheduled flag.
    EXPECT_EQ(manager->ScheduleNotification(n), nullptr);
    EXPECT_TRUE(n->Scheduled());
    EXPECT_TRUE(manager->PendingNotifications().empty());
    EXPECT_EQ(service->Scheduled().size(), 1u);
}

TEST_F(ManagerTest, TheQueueHoldsTimedNotificationsUntilTheGameLeavesTheScreen) {
    manager->mode = OperatingMode::Queue;
    Initialize();
    // Made and queued with the later one first, so badges that follow delivery order cannot come
    // from the order of queuing.
    auto late = Make(600), early = Make(300), tooSoon = Make(1);
    std::vector<std::shared_ptr<PendingNotification>> queued;
    for (const auto& n : {late, early, tooSoon}) queued.push_back(manager->ScheduleNotification(n));
    EXPECT_NE(late->Id(), early->Id()) << "made in the same instant, yet apart";
    for (size_t i = 0; i < queued.size(); ++i) {
        ASSERT_NE(queued[i], nullptr);
        EXPECT_FALSE(queued[i]->Notification()->Scheduled()) << "queued is not scheduled";
        // Ids are already given out on queuing although none was set, and they are not negative.
        ASSERT_TRUE(queued[i]->Notification()->Id());
        EXPECT_GE(*queued[i]->Notification()->Id(), 0);
    }
    EXPECT_TRUE(service->Scheduled().empty());

    // Losing focus is what flushes the queue. Of the delays 600, 300 and 1 s, the first two reach
    // the service and the last is too close to be worth sending.
    manager->OnApplicationFocus(false);
    EXPECT_TRUE(late->Scheduled() && early->Scheduled());
    EXPECT_FALSE(tooSoon->Scheduled()) << "due within 2 s: dropped";
    ASSERT_EQ(service->Scheduled().size(), 2u);
    // Looks up the number the service received, by id. The result -2 for a missing entry equals
    // neither expected badge, so a lost notification fails the check.
    auto badgeOf = [&](const std::shared_ptr<IGameNotification>& n) {
        for (const auto& e : service->Scheduled()) {
            if (e.id == *n->Id()) return e.record.number;
        }
        return -2;
    };
    EXPECT_EQ(badgeOf(early), 1) << "badges count up in delivery order";
    EXPECT_EQ(badgeOf(late), 2);
    EXPECT_EQ(late->BadgeNumber(), std::nullopt) << "the numbers are cleared after sending";

    manager->OnApplicationFocus(true);
    EXPECT_TRUE(manager->PendingNotifications().empty()) << "regaining focus empties the queue";
}

TEST_F(ManagerTest, AQueuedNotificationWhoseTimePassesExpiresOnTheNextFrame) {
    manager->mode = OperatingMode::QueueClearAndReschedule;
    Initialize();
    std::vector<std::shared_ptr<PendingNotification>> expired;
    manager->LocalNotificationExpired.Add([&](const auto& p) { expired.push_back(p); });
    auto soon = Make(1), later = Make(60);
    // In a queueing mode the returned entry is the very object later passed to the expired event,
    // which the pointer comparison below relies on.
    const auto pending = manager->ScheduleNotification(soon);
    manager->ScheduleNotification(later);
    world->TickFrames(1);
    EXPECT_TRUE(expired.empty());
    // At 2 s the entry due at 1 s has passed and leaves the queue, while the one due at 60 s
    // stays.
    Engine::DeviceClock::Advance(2);
    world->TickFrames(1);
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0], pending);
    EXPECT_EQ(manager->PendingNotifications().size(), 1u);
}

TEST_F(ManagerTest, ADeliveryIsForwardedOnlyWhileTheGameIsOnScreen) {
    Initialize();
    int delivered = 0;
    manager->LocalNotificationDelivered.Add([&](const auto&) { ++delivered; });
    manager->ScheduleNotification(Make(1));
    manager->ScheduleNotification(Make(3));
    // The clock stands at 2 s: the first is due at 1 s and is forwarded, the second at 3 s is not
    // yet.
    Engine::DeviceClock::Advance(2);
    world->TickFrames(2);
    EXPECT_EQ(delivered, 1);
    manager->OnApplicationFocus(false);  // minimised: frames go on
    // At 4 s the second falls due with focus lost. The service still delivers it to the tray, but
    // the manager does not pass it on, so the count stays at 1.
    Engine::DeviceClock::Advance(2);
    world->TickFrames(2);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(service->Tray().size(), 2u);
}

TEST_F(ManagerTest, CancelAndDismissReachTheServiceAndTheQueue) {
    manager->mode = OperatingMode::Queue;
    Initialize();
    auto queued = Make(60);
    queued->SetId(9);
    manager->ScheduleNotification(queued);
    // The notification was still in the queue and unknown to the service, yet the cancel goes to
    // both: the queue empties and the service records one event.
    manager->CancelNotification(9);
    EXPECT_TRUE(manager->PendingNotifications().empty());
    EXPECT_EQ(Events("cancel").size(), 1u);
    // Nothing with id 4 is on display; the event shows that the call is passed on regardless.
    manager->DismissNotification(4);
    manager->DismissAllNotifications();
    EXPECT_EQ(Events("dismiss").size(), 1u);
    EXPECT_EQ(Events("dismiss-all").size(), 1u);
}

TEST(NotificationIds, AreNeverNegative) {
    // A negative hash loses its sign, so -5 gives 5. The smallest 32-bit value is the exception:
    // its positive counterpart, 2147483648, does not fit, so it maps to 0.
    const std::pair<int32_t, int32_t> cases[] = {
        {7, 7}, {-5, 5}, {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
        {-std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<int32_t>::min(), 0},
    };
    for (const auto& [hash, id] : cases) EXPECT_EQ(LocalNotificationsManager::IdFromHash(hash), id) << hash;
    const auto now = Sdk::LocalTime(std::chrono::microseconds(1741597200123456));
    // The same instant must hash alike, and one microsecond more must change the result, so the
    // full precision of the time has to enter the hash.
    EXPECT_EQ(LocalNotificationsManager::TimeHash(now), LocalNotificationsManager::TimeHash(now));
    EXPECT_NE(LocalNotificationsManager::TimeHash(now), LocalNotificationsManager::TimeHash(now + std::chrono::microseconds(1)));
}

TEST(PendingNotificationTest, RefusesNoNotification) {
    // Refusing null on construction spares holders of an entry a null check before they use its
    // notification.
    EXPECT_THROW(PendingNotification(nullptr), std::invalid_argument);
}

}  // namespace
