/*
 * Drives the notification service directly, without the game's manager: records are sent on a
 * registered channel, the fixed clock is moved past their due times, and frames or a restart let
 * the service act on it. Results are read from its scheduled list, its tray and the events it
 * leaves in the trace. A channel has to be registered before anything is sent on it, and ids
 * returned by a send are what cancelling, dismissing and opening take.
 */
#include <fstream>

#include "tests/game/notifications/NotificationFixture.h"

namespace {

using NotificationTest::Fixture;

class LocalNotificationServiceTest : public Fixture {
protected:
    // The due time counts from the clock at the moment of the call, so a record made after an
    // Advance is due that much later.
    Sdk::NotificationRecord Due(double seconds, std::string title = "Hello") {
        Sdk::NotificationRecord r;
        r.title = std::move(title);
        r.fireTime = In(seconds);
        return r;
    }
    // Counts calls of the received handler, which is told apart from the tray: an item can land
    // there without the handler running.
    int received = 0;
};

TEST_F(LocalNotificationServiceTest, KeepsItsStateAcrossStartsAndTraysWhatFellDueMeanwhile) {
    service->RegisterNotificationChannel(ServiceChannel("c"));
    const auto soon = service->SendNotification(Due(10, "soon"), "c");
    const auto later = service->SendNotification(Due(100, "later"), "c");
    ASSERT_TRUE(soon && later);
    EXPECT_NE(*soon, *later);

    // Now 50 s on, the record due at 10 s has passed and the one due at 100 s has not, so one goes
    // to the tray and one stays scheduled.
    Engine::DeviceClock::Advance(50);  // the game is not running meanwhile
    Restart();
    EXPECT_EQ(service->Channels().count("c"), 1u);
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(service->Scheduled()[0].id, *later);
    ASSERT_EQ(service->Tray().size(), 1u);
    EXPECT_EQ(service->Tray()[0].record.title, "soon");
    ASSERT_EQ(Events("tray").size(), 1u);
    EXPECT_EQ(Events("tray")[0]["id"], *soon);
    // The next id has to differ from that of the delivered record as well as the waiting one, so
    // the counter must survive the restart and not be worked out from what is still scheduled.
    const auto next = service->SendNotification(Due(5), "c");
    EXPECT_TRUE(next && *next != *soon && *next != *later) << "ids are not handed out twice";
}

TEST_F(LocalNotificationServiceTest, AnUnreadableStateFileStartsEmptyAndIsWrittenAnew) {
    // Each text fails in its own way: no JSON at all, a missing tray list, an id too large for 32
    // bits, a counter that is text, and two counters out of range, the last being 2^64 - 1, which
    // no signed 64-bit integer holds.
    const char* files[] = {
        "not json",
        R"({"nextId": 1, "channels": [], "scheduled": []})",
        R"({"nextId": 1, "channels": [], "scheduled": [{"id": 99999999999}], "tray": []})",
        R"({"nextId": "one", "channels": [], "scheduled": [], "tray": []})",
        R"({"nextId": 1.2e25, "channels": [], "scheduled": [], "tray": []})",  // no integer holds it
        R"({"nextId": 18446744073709551615, "channels": [], "scheduled": [], "tray": []})",
    };
    // Valid JSON whose channels value is 100 arrays inside one another, with the scheduled and
    // tray lists absent.
    const std::string deep = "{\"nextId\": 1, \"channels\": " + std::string(100, '[') + std::string(100, ']') + "}";
    std::vector<std::string> texts(std::begin(files), std::end(files));
    texts.push_back(deep);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Opening the stream truncates the good file left by the previous round, so every round
        // starts from its own broken text.
        std::ofstream(StateFile()) << text;
        Restart();
        EXPECT_TRUE(service->Channels().empty());
        EXPECT_TRUE(service->Scheduled().empty());
        service->RegisterNotificationChannel(ServiceChannel("c"));
        ASSERT_TRUE(service->SendNotification(Due(60), "c"));
        // A second start shows that the send above replaced the broken file with one that can be
        // read.
        Restart();
        EXPECT_EQ(service->Scheduled().size(), 1u) << "the rewritten file reads back";
    }
}

TEST_F(LocalNotificationServiceTest, RefusesAChannelNeverRegisteredAndSaysSo) {
    EXPECT_FALSE(service->SendNotification(Due(60), "nowhere"));
    // An explicit id does not get round the channel check; both forms return an empty optional and
    // leave a dropped event.
    EXPECT_FALSE(service->SendNotificationWithExplicitID(Due(60), "nowhere", 4));
    EXPECT_TRUE(service->Scheduled().empty());
    ASSERT_EQ(Events("dropped").size(), 2u);
    EXPECT_EQ(Events("dropped")[0]["channel"], "nowhere");
}

// On frames the app hears of a delivery on the next one; what falls due
// while it is away without frames is only in the tray when it returns.
TEST_F(LocalNotificationServiceTest, DeliversOnFramesAndTraysWhatFellDueWhileAway) {
    service->RegisterNotificationChannel(ServiceChannel("c"));
    service->AddNotificationReceived([this](const Sdk::NotificationIntent&) { ++received; });
    ASSERT_TRUE(service->SendNotification(Due(1), "c"));
    world->TickFrames(2);
    // The record is due 1 s from now and the clock has not been advanced, so frames alone must not
    // deliver it.
    EXPECT_TRUE(service->Tray().empty());
    Engine::DeviceClock::Advance(2);
    // Two frames, because the tray is filled on one and the handler is called on the next.
    world->TickFrames(2);
    EXPECT_EQ(service->Tray().size(), 1u);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(Events("delivered").size(), 1u);

    ASSERT_TRUE(service->SendNotification(Due(1), "c"));
    service->AppInBackground(true);
    // The due time passes between the two background calls with no frame ticked, so the item
    // reaches the tray with a tray event, and received stays at 1.
    Engine::DeviceClock::Advance(2);
    service->AppInBackground(false);
    world->TickFrames(2);
    EXPECT_EQ(service->Tray().size(), 2u);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(Events("tray").size(), 1u);
}

TEST_F(LocalNotificationServiceTest, CancelsAndDismissesByIdOrAll) {
    service->RegisterNotificationChannel(ServiceChannel("c"));
    const auto a = service->SendNotification(Due(1), "c");
    const auto b = service->SendNotification(Due(60), "c");
    ASSERT_TRUE(service->SendNotificationWithExplicitID(Due(90), "c", 77));
    // Only the record due at 1 s falls due here. That leaves one item in the tray and two
    // scheduled, so each kind of cancel has something of its own to act on.
    Engine::DeviceClock::Advance(2);
    world->TickFrames(1);
    service->CancelScheduledNotification(*b);
    ASSERT_EQ(service->Scheduled().size(), 1u);
    EXPECT_EQ(service->Scheduled()[0].id, 77);
    // Dismissing works on the tray and cancelling on the schedule; the two leave different events,
    // counted below.
    service->CancelDisplayedNotification(*a);
    EXPECT_TRUE(service->Tray().empty());
    service->CancelAllScheduledNotifications();
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_EQ(Events("cancel").size(), 1u);
    EXPECT_EQ(Events("dismiss").size(), 1u);
    EXPECT_EQ(Events("cancel-all").size(), 1u);
}

TEST_F(LocalNotificationServiceTest, OpeningFromTheTrayBecomesTheLastIntent) {
    service->RegisterNotificationChannel(ServiceChannel("c"));
    Sdk::NotificationRecord r = Due(1, "tap me");
    // This flag is what empties the tray when the item is opened.
    r.shouldAutoCancel = true;
    const auto id = service->SendNotification(r, "c");
    EXPECT_FALSE(service->GetLastNotificationIntent());
    // Opening looks in the tray and not in the schedule, so an id that is valid but still waiting
    // is refused.
    EXPECT_FALSE(service->OpenFromTray(*id)) << "not delivered yet";
    Engine::DeviceClock::Advance(2);
    world->TickFrames(1);
    ASSERT_TRUE(service->OpenFromTray(*id));
    const auto intent = service->GetLastNotificationIntent();
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->id, *id);
    EXPECT_EQ(intent->channel, "c");
    EXPECT_EQ(intent->record.title, "tap me");
    EXPECT_TRUE(service->Tray().empty()) << "it cancels itself when opened";
}

}  // namespace
