/*
 * Runs the game by script and checks the life of its reminders from two records: the notification
 * entries of the trace and the service file in the data folder. Events reads the trace anew when
 * called and so shows the latest run, whereas the service file carries scheduled reminders from
 * one start to the next within the same ProgramRun. Clock actions let a day pass without waiting
 * for it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/e2e/ProgramRun.h"

namespace {

using Json = nlohmann::json;

constexpr double kDay = 86400.0;

std::vector<Json> Events(const E2e::ProgramRun& run, std::string_view event) {
    std::vector<Json> found;
    for (const Json& e : E2e::ProgramRun::OfKind(run.Trace(), "notification")) {
        if (e.value("event", "") == event) found.push_back(e);
    }
    return found;
}

// The reminder days the game ships with.
std::vector<double> ShippedDays() {
    // Reads the shipped config so that the expected counts and times follow it when the days
    // change.
    std::ifstream in(std::string(WHISKERBY_CONTENT_DIR) + "/config.json");
    return Json::parse(in)["NotificationGateway"]["notificationDays"].get<std::vector<double>>();
}

// Writes the trace to the file name that Events reads; another name would leave Events with an
// empty list.
int RunGame(E2e::ProgramRun& run, std::string_view script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--game", "--trace", run.Path("trace.jsonl")};
    args.insert(args.end(), extra.begin(), extra.end());
    return run.RunScript(script, args);
}

TEST(NotificationsRun, OneSecondInTheEarlierRemindersAreCancelledAndOnePerDayIsSent) {
    E2e::ProgramRun run;
    ASSERT_EQ(RunGame(run, R"({"actions": [{"wait": 2, "quit": true}]})"), 0) << run.err();
    const auto channel = Events(run, "channel");
    ASSERT_EQ(channel.size(), 1u);
    EXPECT_EQ(channel[0]["id"], "notification_channel_hvx_fernwick");
    const auto cancelAll = Events(run, "cancel-all");
    ASSERT_EQ(cancelAll.size(), 1u);
    EXPECT_NEAR(cancelAll[0]["t"].get<double>(), 1.0, 0.1);

    const auto sends = Events(run, "send");
    const std::vector<double> days = ShippedDays();
    // ASSERT, because the loop below indexes days by the position in sends.
    ASSERT_EQ(sends.size(), days.size());
    for (size_t i = 0; i < sends.size(); ++i) {
        // A reminder sent before cancel-all would be cancelled along with the old ones.
        EXPECT_GE(sends[i]["t"].get<double>(), cancelAll[0]["t"].get<double>());
        EXPECT_NEAR(sends[i]["inSeconds"].get<double>(), days[i] * kDay, 0.01) << "reminder " << i;
        EXPECT_EQ(sends[i]["channel"], "notification_channel_hvx_fernwick");
        EXPECT_EQ(sends[i]["title"], "Whiskerby");
        EXPECT_FALSE(sends[i]["body"].get<std::string>().empty());
    }
}

// A reminder that falls due while the game is away waits in the tray; one
// that falls due on screen reaches the game, which clears it from the tray.
TEST(NotificationsRun, AReminderDueAwayStaysInTheTrayAndOneDueOnScreenIsDismissed) {
    // The clock jump of 86410 s is one day plus ten seconds, which takes the one-day reminder past
    // its time but not a later day's. The two cases differ in whether the app is in the background
    // when the clock moves.
    struct Case {
        const char* name;
        const char* actions;
        bool received;
    } cases[] = {
        {"away", R"({"wait": 2, "app": "background"}, {"clock": 86410}, {"wait": 0.5, "app": "foreground"})", false},
        {"on screen", R"({"wait": 2, "clock": 86410})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        E2e::ProgramRun run;
        // The case's actions are spliced into the array, which is why they carry no brackets and
        // the rest starts with a comma.
        const std::string script = std::string(R"({"actions": [)") + c.actions + R"(, {"wait": 1, "quit": true}]})";
        ASSERT_EQ(RunGame(run, script), 0) << run.err();
        const auto sends = Events(run, "send");
        ASSERT_FALSE(sends.empty());
        const int first = sends[0]["id"];
        const auto delivered = Events(run, c.received ? "delivered" : "tray");
        ASSERT_EQ(delivered.size(), 1u) << "only the one-day reminder is due";
        EXPECT_EQ(delivered[0]["id"], first);
        EXPECT_EQ(Events(run, c.received ? "tray" : "delivered").size(), 0u);
        const auto dismissed = Events(run, "dismiss");
        if (c.received) {
            ASSERT_EQ(dismissed.size(), 1u);
            EXPECT_EQ(dismissed[0]["id"], first);
            EXPECT_TRUE(dismissed[0]["found"]);
        } else {
            EXPECT_TRUE(dismissed.empty());
        }
        const Json state = Json::parse(run.Read("data/notification-service.json"));
        EXPECT_EQ(state["tray"].size(), c.received ? 0u : 1u);
        // The one reminder that fell due has left the schedule in both cases; the others are still
        // waiting.
        EXPECT_EQ(state["scheduled"].size(), sends.size() - 1);
    }
}

TEST(NotificationsRun, ASecondStartReplacesTheEarlierReminders) {
    // One ProgramRun serves both starts, so the second finds the data folder that the first left.
    E2e::ProgramRun run;
    const char* script = R"({"actions": [{"wait": 2, "quit": true}]})";
    ASSERT_EQ(RunGame(run, script), 0) << run.err();
    // Collected before the second run, which writes its own trace to the same file.
    std::vector<int> firstIds;
    for (const Json& s : Events(run, "send")) firstIds.push_back(s["id"]);
    ASSERT_EQ(RunGame(run, script), 0) << run.err();
    const auto cancelAll = Events(run, "cancel-all");
    ASSERT_EQ(cancelAll.size(), 1u);
    EXPECT_EQ(cancelAll[0]["count"], firstIds.size()) << "the first start's reminders were still pending";
    const Json state = Json::parse(run.Read("data/notification-service.json"));
    ASSERT_EQ(state["scheduled"].size(), firstIds.size());
    for (const Json& s : state["scheduled"]) {
        EXPECT_EQ(std::count(firstIds.begin(), firstIds.end(), s["id"].get<int>()), 0) << "a new id for every reminder";
    }
}

TEST(NotificationsRun, ACorruptServiceFileStartsEmptyAndIsWrittenAnew) {
    E2e::ProgramRun run;
    std::filesystem::create_directories(run / "data");
    // The array and the outer object are not closed, so this does not parse.
    std::ofstream(run / "data" / "notification-service.json") << "{\"channels\": [{\"id\": 7}";
    ASSERT_EQ(RunGame(run, R"({"actions": [{"wait": 2, "quit": true}]})"), 0) << run.err();
    EXPECT_NE(run.err().find("notification-service.json"), std::string::npos) << run.err();
    EXPECT_EQ(Events(run, "send").size(), ShippedDays().size());
    const Json state = Json::parse(run.Read("data/notification-service.json"));
    EXPECT_EQ(state["scheduled"].size(), ShippedDays().size());
}

TEST(NotificationsRun, NotifyInSchedulesOneReminderThatArrivesOnTime) {
    E2e::ProgramRun run;
    // The reminder is due 10 s after sending, so 13 s leaves up to 3 s for the start and the
    // delivery.
    ASSERT_EQ(RunGame(run, R"({"actions": [{"wait": 13, "quit": true}]})", {"--notify-in", "10"}), 0) << run.err();
    const auto sends = Events(run, "send");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_NEAR(sends[0]["inSeconds"].get<double>(), 10.0, 0.01);
    const auto delivered = Events(run, "delivered");
    ASSERT_EQ(delivered.size(), 1u);
    // Measures from the send entry to the delivery entry, so the time the game takes to start does
    // not matter.
    EXPECT_NEAR(delivered[0]["t"].get<double>() - sends[0]["t"].get<double>(), 10.0, 0.1);
    EXPECT_EQ(Events(run, "dismiss").size(), 1u);
}

}  // namespace
