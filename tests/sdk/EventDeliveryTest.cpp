/*
 * Runs the event outbox and its sender against a local HTTP server and a real SQLite file. Clients
 * add events to the outbox, which queues them and, on a flush, writes them to a table in the
 * key-value store's own database. The sender takes them from there in batches and posts them, or
 * writes JSON lines when the stream has no URL; delivered events leave the outbox. The sender
 * refers to the outbox, so it has to be destroyed first. Several tests then reopen the store to
 * see that its own value survived.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"
#include "sdk/EventOutbox.h"
#include "sdk/EventSender.h"
#include "sdk/OutboxAnalyticsClient.h"
#include "sdk/OutboxAttributionClient.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using Answer = TestSupport::LocalHttpServer::Answer;
using Json = nlohmann::json;

class EventDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable string; each test gets a
        // folder of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-outbox-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        // This store closes when SetUp ends. The 42 coins are what later checks read to see that
        // the outbox left the store's data alone.
        Engine::KeyValueStore store(StoreFile());  // the game opens its store before the outbox
        store.SetInt("coins", 42);
        store.Flush();
    }
    void TearDown() override {
        sender.reset();
        outbox.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path StoreFile() const { return folder / "save.db"; }

    Sdk::ServicesSettings Settings(bool withUrls = true) const {
        Sdk::ServicesSettings settings;
        if (withUrls) settings.attributionUrl = server.Url("/attribution");
        // Thirty events need at least four batches (8 + 8 + 8 + 6), so the order has to hold
        // across batches as well as within one.
        settings.batchSize = 8;
        settings.flushSeconds = 0.02;
        // Retries start at 20 ms and are capped at 100 ms, which keeps the tests' waits short.
        settings.retrySeconds = 0.02;
        settings.maxRetrySeconds = 0.1;
        return settings;
    }
    // One run of the game's event delivery over the store's file.
    void StartRun(const Sdk::ServicesSettings& settings) {
        // The old sender has to go before the next line replaces the outbox it refers to.
        sender.reset();
        outbox = std::make_unique<Sdk::EventOutbox>(StoreFile());
        sender = std::make_unique<Sdk::EventSender>(
            *outbox, settings, std::vector<Sdk::EventSender::Stream>{{"attribution", settings.attributionUrl}}, folder);
    }
    void SendNumbered(int from, int to) {
        Sdk::OutboxAttributionClient client(*outbox);
        // `to` is left out: SendNumbered(12, 15) sends levels 12, 13 and 14, the same range that
        // Numbers gives.
        for (int n = from; n < to; ++n) client.SendEvent("af_level_played", {{"level_id", std::to_string(n)}});
    }
    static std::vector<std::string> Levels(const std::vector<Json>& events) {
        std::vector<std::string> levels;
        // Reading a key from a const Json requires that it exists, so this suits only events that
        // carry a level_id.
        for (const Json& e : events) levels.push_back(e["params"]["level_id"]);
        return levels;
    }
    static std::vector<std::string> Numbers(int from, int to) {
        std::vector<std::string> numbers;
        for (int n = from; n < to; ++n) numbers.push_back(std::to_string(n));
        return numbers;
    }
    int Waiting() { return outbox->Count("attribution"); }

    TestSupport::LocalHttpServer server;
    std::filesystem::path folder;
    std::unique_ptr<Sdk::EventOutbox> outbox;
    std::unique_ptr<Sdk::EventSender> sender;
};

TEST_F(EventDelivery, AServerThatFailsGetsEverythingOnceAndInOrderWhenItRecovers) {
    server.AnswerBatches(Answer::Fail);
    StartRun(Settings());
    SendNumbered(0, 30);
    ASSERT_TRUE(server.WaitFor([&] { return server.Posts() >= 3; })) << "it keeps trying, backing off";
    // Failed posts take nothing out of the outbox, and the server lists no events from batches it
    // refused.
    EXPECT_EQ(Waiting(), 30);
    EXPECT_TRUE(server.Events("/attribution").empty());

    server.AnswerBatches(Answer::Normal);
    ASSERT_TRUE(server.WaitFor([&] { return Waiting() == 0; }));
    const std::vector<Json> got = server.Events("/attribution");
    // Comparing the whole list shows loss, repeats and wrong order at once.
    EXPECT_EQ(Levels(got), Numbers(0, 30));
    std::set<std::string> ids;
    for (const Json& e : got) ids.insert(e["id"].get<std::string>());
    EXPECT_EQ(ids.size(), got.size()) << "every event has its own id";
}

// A run that ends offline (or is killed) leaves its events in the store's
// file; the next run sends them, and the store keeps its own values.
TEST_F(EventDelivery, EventsLeftByOneRunAreSentByTheNext) {
    Sdk::ServicesSettings offline = Settings();
    offline.offline = true;
    StartRun(offline);
    SendNumbered(0, 12);
    // Waiting is read straight after this without a wait, so Stop has to leave the queued events
    // written to the table.
    sender->Stop();
    EXPECT_EQ(Waiting(), 12);
    EXPECT_EQ(server.Posts(), 0) << "offline: nothing leaves the machine";
    sender.reset();
    outbox.reset();

    // This store stays open to the end of the test, so the second run's outbox works on the same
    // database beside it.
    Engine::KeyValueStore store(StoreFile());
    EXPECT_EQ(store.GetInt("coins"), 42) << "the outbox's table is no reason to set the store aside";
    EXPECT_TRUE(store.persistent());

    StartRun(Settings());
    SendNumbered(12, 15);
    // Both are needed: the table may be empty for a moment while newly added events are still
    // queued in memory.
    ASSERT_TRUE(server.WaitFor([&] { return Waiting() == 0 && outbox->queued() == 0; }));
    EXPECT_EQ(Levels(server.Events("/attribution")), Numbers(0, 15));
}

TEST_F(EventDelivery, WithoutAUrlEventsBecomeJsonLinesWithTheirTextIntact) {
    StartRun(Settings(false));
    // The quotes would end an SQL or JSON string early if the text were pasted in as it is, and a
    // raw line break would split one JSON line into two.
    const std::string awkward = "a \"quote\", a ' and '); DROP TABLE entries; --\n\\ \xc3\xa9";
    Sdk::OutboxAttributionClient client(*outbox);
    client.SendEvent("af_currency_earn", {{"item_name", awkward}, {"item_value", "5"}});
    client.SendEvent("af_currency_spend", {{"item_name", "bad \xff\xc3 byte\x01"}});
    SendNumbered(0, 3);
    // Stopping finishes the writing, so the lines can be read at once without waiting on the
    // server.
    sender->Stop();

    std::ifstream in(folder / "attribution.jsonl");
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["event"], "af_currency_earn");
    EXPECT_EQ(lines[0]["params"].dump(), Json({{"item_name", awkward}, {"item_value", "5"}}).dump())
        << "parameters in the order they were sent, the text as it was";
    // Byte ff can't occur in UTF-8, and c3 needs a continuation byte but is followed by a space,
    // so each becomes one replacement character, ef bf bd. Byte 01 is valid and comes back
    // unchanged.
    EXPECT_EQ(lines[1]["params"]["item_name"], "bad \xef\xbf\xbd\xef\xbf\xbd byte\x01") << "not UTF-8: replaced";
    EXPECT_EQ(Levels({lines.begin() + 2, lines.end()}), Numbers(0, 3));
    // Events written as lines count as delivered and leave the outbox, just as posted ones do.
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(Engine::KeyValueStore(StoreFile()).GetInt("coins"), 42);
}

TEST_F(EventDelivery, AnalyticsEventsWaitForCollectionAndCarryTheUser) {
    // Braces, because with parentheses this would declare a function and not an object.
    Sdk::EventOutbox memory{std::filesystem::path()};
    Sdk::OutboxAnalyticsClient client(memory);
    const Sdk::AnalyticsParameter value{"value", 0.0012};
    client.LogEvent("ad_impression", {&value, 1});
    EXPECT_EQ(memory.queued(), 0u) << "collection starts disabled";
    client.SetAnalyticsCollectionEnabled(true);
    client.SetUserId("device-1");
    client.LogEvent("ad_impression", {&value, 1});
    memory.Flush();
    const auto rows = memory.Peek("analytics", 10);
    // One row, not two: the event logged before collection was enabled was dropped, not held back
    // for later.
    ASSERT_EQ(rows.size(), 1u);
    const Json body = Json::parse(rows[0].body);
    EXPECT_EQ(body["user"], "device-1");
    EXPECT_DOUBLE_EQ(body["params"]["value"].get<double>(), 0.0012);
    EXPECT_EQ(body["id"], rows[0].id);
}

// The outbox never makes a database of its own nor takes a stranger's.
TEST_F(EventDelivery, TheOutboxKeepsToTheStoresFile) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE outbox (what TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    // The connection is closed before the outbox opens the same database.
    sqlite3_close(db);
    {
        // The block closes this outbox before the store is opened again below; it hides the
        // fixture's member of the same name.
        Sdk::EventOutbox outbox(StoreFile());
        EXPECT_TRUE(outbox.persistent()) << "a table of other columns under its name is renamed, not used";
        outbox.Add("attribution", "id-1", "{}");
        EXPECT_TRUE(outbox.Flush());
        EXPECT_EQ(outbox.Count("attribution"), 1);
    }
    EXPECT_EQ(Engine::KeyValueStore(StoreFile()).GetInt("coins"), 42);

    const std::filesystem::path stranger = folder / "other.db";
    ASSERT_EQ(sqlite3_open(stranger.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (text TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // One is a valid database that lacks the store's table, the other does not exist. Both leave
    // the outbox without a file, yet Add and Flush still work.
    for (const std::filesystem::path& file : {stranger, folder / "missing.db"}) {
        Sdk::EventOutbox outbox(file);
        EXPECT_FALSE(outbox.persistent()) << file;
        outbox.Add("attribution", "id-1", "{}");
        EXPECT_TRUE(outbox.Flush()) << "events are kept in memory instead";
    }
    // A plain sqlite3_open creates a database that isn't there, so the outbox has to avoid that
    // when it is given such a path.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.db"));
}

}  // namespace
