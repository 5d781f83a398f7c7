#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameLoopScript.h"
#include "tests/e2e/ProgramRun.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using Answer = TestSupport::LocalHttpServer::Answer;
using E2e::GameLoopScript;
using E2e::ProgramRun;
using Json = nlohmann::json;

// A started program, killed at the end of the scope at the latest, so a
// failed check never leaves a long run behind.
class Killed final {
public:
    explicit Killed(pid_t pid) : pid_(pid) {}
    ~Killed() { Now(); }
    Killed(const Killed&) = delete;
    Killed& operator=(const Killed&) = delete;
    // True while it still runs.
    bool Running() {
        if (pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = -1;
        return pid_ > 0;
    }
    void Now() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        pid_ = -1;
    }

private:
    pid_t pid_;
    int status_ = 0;
};

// The whole game pointed at a local server, as a person would point
// content/services.json at one.
class ServicesRun : public ::testing::Test {
protected:
    void SetUp() override {
        const Json settings = {{"remoteConfigUrl", server.Url("/config")},
                               {"analyticsUrl", server.Url("/analytics")},
                               {"attributionUrl", server.Url("/attribution")},
                               {"apiKey", "test-key-1234"},
                               {"requestTimeoutSeconds", 2},
                               {"flushSeconds", 0.02},
                               {"retrySeconds", 0.02},
                               {"maxRetrySeconds", 0.1}};
        servicesFile = run.Script(settings.dump(), "services.json");
    }

    std::vector<std::string> Args(std::string_view trace) const {
        return {"--game", "--services", servicesFile, "--trace", run.Path(trace)};
    }
    int Play(const GameLoopScript& script, std::string_view trace = "trace.jsonl") {
        return run.RunScript(script.Text(), Args(trace));
    }

    // "event level_id" of each attribution event in a trace, in order.
    std::vector<std::string> Traced(std::string_view trace) const {
        std::vector<std::string> events;
        for (const Json& e : ProgramRun::OfKind(run.Trace(trace), "attribution")) events.push_back(Line(e));
        return events;
    }
    static std::string Line(const Json& e) { return e["event"].get<std::string>() + " " + e["params"].dump(); }
    static std::vector<std::string> Lines(const std::vector<Json>& events) {
        std::vector<std::string> lines;
        for (const Json& e : events) lines.push_back(Line(e));
        return lines;
    }
    // The delivered events whose id was made by the run `prefix` names.
    static std::vector<Json> OfRun(const std::vector<Json>& events, const std::string& prefix) {
        std::vector<Json> found;
        for (const Json& e : events) {
            if (e["id"].get<std::string>().starts_with(prefix)) found.push_back(e);
        }
        return found;
    }
    static std::string RunOf(const Json& event) {
        const std::string id = event["id"];
        return id.substr(0, id.find('-'));
    }
    // The outbox rows of the save store, in delivery order (bodies as JSON).
    std::vector<Json> Outbox() const {
        std::vector<Json> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((run / "data" / "save.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT body FROM outbox WHERE stream = 'attribution' ORDER BY seq", -1,
                                   &query, nullptr) == SQLITE_OK) {
                while (sqlite3_step(query) == SQLITE_ROW) {
                    rows.push_back(Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))));
                }
            }
            sqlite3_finalize(query);
        }
        sqlite3_close(db);
        return rows;
    }

    TestSupport::LocalHttpServer server;
    ProgramRun run;
    std::string servicesFile;
};

TEST_F(ServicesRun, TheServerGetsThePlayAndTheRatingLevelItServesTakesEffect) {
    server.ServeConfig(R"({"android_rate_lv": 2})");
    ASSERT_EQ(Play(GameLoopScript().Loaded().WinLevels(2, 1).LevelStarted().Quit()), 0) << run.err();

    const std::vector<Json> trace = run.Trace();
    const auto popups = ProgramRun::OfKind(trace, "popup");
    EXPECT_TRUE(std::ranges::any_of(popups, [](const Json& p) { return p.value("name", "") == "ratingPopup"; }))
        << "offered at level 2, not 6";
    const std::vector<Json> got = server.Events("/attribution");
    EXPECT_EQ(Lines(got), Traced("trace.jsonl")) << "every event, once, in order, by the time the game has quit";
    EXPECT_TRUE(std::ranges::any_of(got, [](const Json& e) { return e["event"] == "af_currency_earn"; }));
    EXPECT_TRUE(Outbox().empty());
    EXPECT_EQ(server.LastKeyHeader(), "test-key-1234");
    EXPECT_EQ(run.err().find("test-key-1234"), std::string::npos);
}

TEST_F(ServicesRun, EventsPlayedDuringAnOutageAreDeliveredOnceByTheNextRun) {
    server.AnswerBatches(Answer::Fail);
    ASSERT_EQ(Play(GameLoopScript().Loaded().WinLevels(3).LevelStarted().Quit(), "first.jsonl"), 0) << run.err();
    const std::vector<std::string> played = Traced("first.jsonl");
    ASSERT_GE(played.size(), 10u);
    EXPECT_EQ(Lines(Outbox()), played) << "the outbox holds every event of the outage";
    EXPECT_TRUE(server.Events("/attribution").empty());

    server.AnswerBatches(Answer::Normal);
    ASSERT_EQ(Play(GameLoopScript().Loaded().Quit(), "second.jsonl"), 0) << run.err();
    const std::vector<Json> got = server.Events("/attribution");
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(Lines(OfRun(got, RunOf(got.front()))), played);
    EXPECT_TRUE(Outbox().empty());
}

// Killed while the server holds a batch unanswered: the next run sends it
// again with the same ids (the server may drop the copy) and loses nothing.
TEST_F(ServicesRun, AKillBeforeTheAcknowledgementCostsAtMostAResend) {
    server.AnswerBatches(Answer::Hang);
    const pid_t pid = run.Start({"--headless", "--script",
                                 run.Script(GameLoopScript().Loaded().WinLevels(1).LevelStarted().Idle(1e6).Text()),
                                 "--max-seconds", "1e7", "--data-dir", run.Path("data"), "--game", "--services",
                                 servicesFile, "--trace",
                                 run.Path("first.jsonl")});
    ASSERT_GT(pid, 0);
    Killed game(pid);
    ASSERT_TRUE(server.WaitFor([&] { return server.Posts() >= 1; }));
    // Past the level's events: every one of them is in the outbox by now.
    ASSERT_TRUE(server.WaitFor([&] {
        // The trace is still being written: its last line may be partial.
        const std::string text = run.Read("first.jsonl");
        size_t starts = 0;
        for (size_t at = 0; (at = text.find("\"af_level_played\"", at)) != std::string::npos; ++at) ++starts;
        return starts >= 2;
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.Now();
    const std::vector<Json> held = server.Events("/attribution", true);
    ASSERT_FALSE(held.empty());

    server.AnswerBatches(Answer::Normal);
    server.Release();
    ASSERT_EQ(Play(GameLoopScript().Loaded().Quit(), "second.jsonl"), 0) << run.err();
    const std::vector<Json> got = server.Events("/attribution");
    const std::vector<Json> resent = OfRun(got, RunOf(held.front()));
    EXPECT_EQ(Lines(resent), Traced("first.jsonl")) << "nothing lost, each once, in order";
    std::set<std::string> ids;
    for (const Json& e : resent) ids.insert(e["id"].get<std::string>());
    for (const Json& e : held) EXPECT_TRUE(ids.contains(e["id"].get<std::string>())) << "resent under its own id";
}

// A phone may end a paused app without warning: going to the background
// writes the events at once, not at the next tick of the timer.
TEST_F(ServicesRun, GoingToTheBackgroundWritesTheEventsBeforeAKill) {
    server.AnswerBatches(Answer::Fail);  // so the events stay in the outbox
    Json settings = Json::parse(run.Read("services.json"));
    settings["flushSeconds"] = 60;
    const std::string slow = run.Script(settings.dump(), "slow-services.json");
    GameLoopScript script = GameLoopScript().Loaded().WinLevels(1).LevelStarted();
    // In the background the runner only counts time: these waits last many seconds, not days.
    script.Add({{"wait", 0.5}, {"app", "background"}});
    for (int i = 0; i < 9; ++i) script.Add({{"wait", 1e6}, {"app", "background"}});
    script.Quit();
    const pid_t pid = run.Start({"--headless", "--script", run.Script(script.Text()), "--max-seconds", "1e7",
                                 "--data-dir", run.Path("data"), "--game", "--services", slow, "--trace",
                                 run.Path("first.jsonl")});
    ASSERT_GT(pid, 0);
    Killed game(pid);
    // Seen while the game still runs: its quit would write them too.
    bool running = true;
    const bool written = server.WaitFor([&] {
        running = game.Running();
        return !running || Outbox().size() >= 6;
    });
    game.Now();
    ASSERT_TRUE(written && running) << "the events were not in the outbox while the game ran";
    EXPECT_EQ(Lines(Outbox()), Traced("first.jsonl"));
}

TEST_F(ServicesRun, OfflineNothingLeavesTheMachine) {
    server.ServeConfig(R"({"android_rate_lv": 1})");
    std::vector<std::string> args = Args("trace.jsonl");
    args.push_back("--offline");
    ASSERT_EQ(run.RunScript(GameLoopScript().Loaded().WinLevels(1).LevelStarted().Quit().Text(), args), 0) << run.err();
    EXPECT_EQ(server.Posts(), 0);
    EXPECT_EQ(Lines(Outbox()), Traced("trace.jsonl"));
    const auto popups = ProgramRun::OfKind(run.Trace(), "popup");
    EXPECT_FALSE(std::ranges::any_of(popups, [](const Json& p) { return p.value("name", "") == "ratingPopup"; }))
        << "the served rating level never arrived";
}

TEST_F(ServicesRun, ASettingsFileThatCannotBeUsedIsRefused) {
    for (const std::string& text : {std::string("{\"requestTimeoutSeconds\": \"soon\"}"), std::string("[")}) {
        const std::string file = run.Script(text, "bad-services.json");
        EXPECT_EQ(run.RunScript(GameLoopScript().Quit().Text(), {"--game", "--services", file}), 2);
        EXPECT_NE(run.err().find("bad-services.json"), std::string::npos) << run.err();
    }
    EXPECT_EQ(run.RunScript(GameLoopScript().Quit().Text(), {"--game", "--services", run.Path("none.json")}), 2);
}

}  // namespace
