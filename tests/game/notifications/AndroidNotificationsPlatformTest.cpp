/*
 * Runs the Android platform layer against the fixture's notification service and checks what
 * crosses between them in both directions. Going out, notifications and channels are turned into
 * service records; coming back, delivered and opened ones return as notifications. A channel has
 * to be registered before a notification is sent on it, and the platform is built on the service,
 * so it must not outlive it.
 */
#include "game/notifications/AndroidNotificationsPlatform.h"

#include "tests/game/notifications/NotificationFixture.h"

namespace {

using Halvex::Notifications::LocalNotificationChannel;
using Halvex::Notifications::NotificationStyle;
using Halvex::Notifications::PrivacyMode;
using Halvex::Notifications::Android::AndroidGameNotification;
using Halvex::Notifications::Android::AndroidNotificationsPlatform;

class AndroidPlatformTest : public NotificationTest::Fixture {
protected:
    void SetUp() override {
        // The base goes first because it provides the service used on the next line; TearDown runs
        // the other way round.
        Fixture::SetUp();
        platform = std::make_unique<AndroidNotificationsPlatform>(*service);
        for (const char* id : {"main", "other"}) platform->RegisterChannel(LocalNotificationChannel(id, id, ""));
        // Takes the notifications that name no group.
        platform->DefaultChannelId = "main";
    }
    void TearDown() override {
        platform.reset();
        Fixture::TearDown();
    }
    // Sets neither id nor group, so the tests can see what scheduling fills in.
    std::shared_ptr<AndroidGameNotification> Make() {
        auto n = platform->CreateAndroidNotification();
        n->SetTitle("t");
        n->SetDeliveryTime(In(60));
        return n;
    }
    std::unique_ptr<AndroidNotificationsPlatform> platform;
};

TEST_F(AndroidPlatformTest, SendsWithOrWithoutAnIdOnTheChannelItsGroupNames) {
    auto plain = Make();
    ASSERT_TRUE(platform->ScheduleNotification(*plain));
    // The id picked during scheduling is written back to the notification; the refused one below
    // stays without.
    ASSERT_TRUE(plain->Id());
    EXPECT_TRUE(plain->Scheduled());

    auto five = Make();
    five->SetId(5);
    five->SetGroup("other");
    ASSERT_TRUE(platform->ScheduleNotification(*five));
    EXPECT_EQ(five->Id(), 5);

    const auto& sent = service->Scheduled();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, *plain->Id());
    EXPECT_EQ(sent[0].channel, "main");
    EXPECT_EQ(sent[1].id, 5);
    EXPECT_EQ(sent[1].channel, "other");
}

// Scheduled means the service took it: a refusal leaves it unscheduled and
// reaches the player as nothing worse than a line on stderr.
TEST_F(AndroidPlatformTest, ARefusedNotificationIsNotMarkedScheduled) {
    auto lost = Make();
    lost->SetGroup("never registered");
    EXPECT_FALSE(platform->ScheduleNotification(*lost));
    EXPECT_FALSE(lost->Scheduled());
    EXPECT_FALSE(lost->Id());

    // The cast gives the null a pointer type, so the overload taking the interface pointer is the
    // one called.
    EXPECT_FALSE(platform->ScheduleNotification(static_cast<Halvex::Notifications::IGameNotification*>(nullptr)));
    EXPECT_TRUE(service->Scheduled().empty());
}

TEST_F(AndroidPlatformTest, PropertiesMapOntoTheServiceRecord) {
    AndroidGameNotification n;
    EXPECT_EQ(n.BadgeNumber(), 0) << "a fresh record's number is 0, not none";
    // An unset delivery time is 1 January of year 1, neither empty nor the Unix epoch.
    EXPECT_EQ(n.DeliveryTime()->time_since_epoch(), std::chrono::sys_days{std::chrono::year{1} / 1 / 1}.time_since_epoch());
    n.SetBadgeNumber(std::nullopt);
    // None is stored as -1 and read back as none, which keeps 0 free as a real badge number.
    EXPECT_EQ(n.InternalNotification().number, -1);
    EXPECT_EQ(n.BadgeNumber(), std::nullopt);
    n.SetSubtitle("ignored");
    EXPECT_EQ(n.Subtitle(), std::nullopt);
    const auto time = In(5);
    n.SetDeliveryTime(time);
    n.SetDeliveryTime(std::nullopt);
    EXPECT_EQ(n.DeliveryTime(), time) << "none is refused";
    n.SetData("intent");
    EXPECT_EQ(n.InternalNotification().intentData, "intent");
}

TEST_F(AndroidPlatformTest, AChannelMapsFieldByField) {
    // The four flags alternate, so two neighbours swapped in the mapping would show. The second
    // vibration time is 2^32 + 200; cut to 32 bits it leaves 200.
    const LocalNotificationChannel channel("id", "Name", "About", NotificationStyle::NoSound, false, true, false, true,
                                           PrivacyMode::Secret, std::vector<int64_t>{100, 4294967496});
    const Sdk::NotificationChannel c = AndroidNotificationsPlatform::ServiceChannel(channel);
    EXPECT_EQ(c.id, "id");
    EXPECT_EQ(c.name, "Name");
    EXPECT_EQ(c.description, "About");
    // Comes from NotificationStyle::NoSound, as the -1 for lock screen visibility below comes from
    // PrivacyMode::Secret.
    EXPECT_EQ(c.importance, 2);
    EXPECT_TRUE(c.canBypassDnd);
    EXPECT_FALSE(c.canShowBadge);
    EXPECT_TRUE(c.enableLights);
    EXPECT_FALSE(c.enableVibration);
    EXPECT_EQ(c.lockScreenVisibility, -1);
    EXPECT_EQ(c.vibrationPattern, (std::vector<int64_t>{100, 200})) << "the channel keeps 32-bit milliseconds";
    EXPECT_TRUE(c.group.empty());
    // A channel made without a vibration pattern passes on no pattern at all, not an empty one.
    EXPECT_FALSE(AndroidNotificationsPlatform::ServiceChannel(LocalNotificationChannel("a", "b", "c")).vibrationPattern);
}

TEST_F(AndroidPlatformTest, ReceivedAndLastIntentComeBackAsNotifications) {
    std::vector<std::shared_ptr<Halvex::Notifications::IGameNotification>> got;
    platform->NotificationReceived.Add([&](const auto& n) { got.push_back(n); });
    auto n = Make();
    n->SetDeliveryTime(In(1));
    ASSERT_TRUE(platform->ScheduleNotification(*n));
    EXPECT_EQ(platform->GetLastNotification(), nullptr);
    // Moves the device clock past the delivery time of In(1); the frames that follow let the
    // notification arrive.
    Engine::DeviceClock::Advance(2);
    world->TickFrames(2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Id(), n->Id());
    // No group was set, so what comes back is the default channel it was sent on.
    EXPECT_EQ(got[0]->Group(), "main");
    EXPECT_EQ(got[0]->Title(), "t");
    // Opening it from the tray is what gives GetLastNotification something to return; it was null
    // before.
    ASSERT_TRUE(service->OpenFromTray(*n->Id()));
    const auto last = platform->GetLastNotification();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Id(), n->Id());
}

}  // namespace
