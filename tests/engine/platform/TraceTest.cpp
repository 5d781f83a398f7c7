/*
 * The tests follow trace entries from Record to memory and, when a file is open, to one JSON line
 * per entry. Trace is static: Open or OpenInMemory switches it on, Record stamps the World's time
 * and the kind on the given fields, and Close switches it off while the entries stay readable
 * until Clear. ReadLines parses a file back for comparison with memory. The last test goes through
 * Vibrator, which traces the requests it accepts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/platform/Vibrator.h"

using namespace Engine;
using nlohmann::ordered_json;

namespace {

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("whiskerby-trace-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        Trace::Close();
        // Close alone keeps the entries, so they have to be cleared as well or the next test would
        // count them.
        Trace::Clear();
        Vibrator::Reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

std::vector<ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(ordered_json::parse(line));  // throws if invalid
    return lines;
}

TEST_F(TraceTest, EachHappeningIsOneJsonLineWithGameTimeAndKindFirst) {
    World world;
    std::filesystem::path file = folder / "run.jsonl";
    ASSERT_TRUE(Trace::Open(file));
    Trace::Record(Trace::kBus, {{"name", "BeforeWinEvent"}});
    // The World's ticks move the time in the entries: the first one carries 0.0, the next two
    // carry 1.5.
    world.TickSeconds(1.5);
    // The quotes and the line break must be escaped, or the entry would not stay on one line. The
    // field named "kind" must not displace the real kind; it is left out of the result.
    Trace::Record(Trace::kPopup, {{"name", "Settings \"quoted\"\n"}, {"open", true}, {"kind", "forged"}});
    // A value that is not an object has no field names of its own and is stored under "value".
    Trace::Record(Trace::kStore, 7);
    Trace::Close();
    // Recorded after Close, so it must reach neither the file nor memory; three entries remain.
    Trace::Record(Trace::kBus, {{"name", "after close"}});

    std::vector<ordered_json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(), R"({"t":0.0,"kind":"bus","name":"BeforeWinEvent"})");
    EXPECT_EQ(lines[1].dump(), R"({"t":1.5,"kind":"popup","name":"Settings \"quoted\"\n","open":true})");
    EXPECT_EQ(lines[2].dump(), R"({"t":1.5,"kind":"store","value":7})");
    EXPECT_EQ(Trace::Entries(), lines) << "memory keeps what the file got";
    // The argument is the number of entries to skip: 3 - 2 leaves one, and skipping 9 of 3 gives
    // an empty list.
    EXPECT_EQ(Trace::Entries(2).size(), 1u);
    EXPECT_TRUE(Trace::Entries(9).empty());
}

TEST_F(TraceTest, PlainFieldsRecordWhatTheSameJsonWould) {
    Trace::OpenInMemory();
    const std::string_view clip = "ding";
    // The fields cover the value types one by one. 1LL << 40 does not fit in 32 bits, so a
    // narrowing would show, and 0.3f tells float from double.
    Trace::Record(Trace::kSound, {{"clip", clip}, {"level", 3}, {"big", 1LL << 40}, {"volume", 0.3f},
                                  {"seconds", 0.25}, {"loop", false}, {"none", nullptr}});
    // The same fields go in as ready JSON, and the two dumps have to match character for
    // character.
    Trace::Record(Trace::kSound, ordered_json{{"clip", clip}, {"level", 3}, {"big", 1LL << 40}, {"volume", 0.3f},
                                              {"seconds", 0.25}, {"loop", false}, {"none", nullptr}});
    std::vector<TraceField> built{{"clip", clip}};
    built.emplace_back("volume", 0.3f);
    Trace::Record(Trace::kSound, built);
    const std::vector<ordered_json> entries = Trace::Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].dump(), entries[1].dump());
    // The number is printed by the JSON library itself, so the expectation does not depend on how
    // it writes a float.
    EXPECT_EQ(entries[2].dump(), R"({"t":0.0,"kind":"sound","clip":"ding","volume":)" +
                                     ordered_json(0.3f).dump() + "}");
}

TEST_F(TraceTest, NothingIsKeptWhileClosedAndABadPathFailsCleanly) {
    Trace::Record(Trace::kBus, {{"name", "x"}});
    EXPECT_FALSE(Trace::IsOn());
    EXPECT_EQ(Trace::EntryCount(), 0u);
    // Opening a file for writing does not create its parent folder, so this fails, and the trace
    // must stay off.
    EXPECT_FALSE(Trace::Open(folder / "missing" / "run.jsonl"));
    EXPECT_FALSE(Trace::IsOn());
    Trace::Record(Trace::kBus, {{"name", "x"}});
    EXPECT_EQ(Trace::EntryCount(), 0u);
    Trace::Record(Trace::kBus, {{"name", std::string("bad \xff utf-8")}});  // with nothing open: no dump, no throw
}

TEST_F(TraceTest, InvalidUtf8InAFieldIsReplacedNotThrown) {
    std::filesystem::path file = folder / "utf.jsonl";
    ASSERT_TRUE(Trace::Open(file));
    // The byte 0xFF does not occur in UTF-8, and the JSON library's dump throws on it by default.
    Trace::Record(Trace::kSound, {{"clip", std::string("ding\xff")}});
    Trace::Close();
    // ReadLines would throw if the bad byte had been written as it was.
    EXPECT_EQ(ReadLines(file).size(), 1u);
}

TEST_F(TraceTest, VibratorRecordsAndTracesValidRequestsOnly) {
    World world;
    Trace::OpenInMemory();
    Vibrator::Vibrate(50);
    // The second argument is an index into the pattern at which repeating starts.
    Vibrator::Vibrate({0, 100, 50, 100}, 1);
    Vibrator::Vibrate(0);
    Vibrator::Vibrate(-5);
    Vibrator::Vibrate({}, -1);
    Vibrator::Vibrate({10, -1}, -1);
    // A pattern of two has the indices 0 and 1, so 2 is out of range. With the four calls above,
    // five requests are dropped and two remain.
    Vibrator::Vibrate({10, 20}, 2);

    ASSERT_EQ(Vibrator::Requests().size(), 2u);
    EXPECT_EQ(Vibrator::Requests()[0].pattern, (std::vector<int64_t>{50}));
    EXPECT_EQ(Vibrator::Requests()[1].repeat, 1);
    std::vector<ordered_json> entries = Trace::Entries();
    ASSERT_EQ(entries.size(), 2u);
    // A single duration is traced as "ms", a pattern with its list and repeat index, though
    // Requests holds both as patterns.
    EXPECT_EQ(entries[0].dump(), R"({"t":0.0,"kind":"vibrate","ms":50})");
    EXPECT_EQ(entries[1].dump(), R"({"t":0.0,"kind":"vibrate","pattern":[0,100,50,100],"repeat":1})");
}

}  // namespace
