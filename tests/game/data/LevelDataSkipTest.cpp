/*
 * Tests the list of skipped levels, a text of indices with a semicolon around each entry. The
 * first part exercises LevelData alone, appending and searching without a store. The second goes
 * through GameData::UpdateCurrentLevelSkip, which appends Current, raises LastProcessing if
 * needed, tells the registered unlocker about the next level and saves the record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Keys.h"
#include "game/data/GameData.h"
#include "game/data/LevelData.h"
#include "tests/game/data/GameDataFixture.h"

using Halvex::Plink::GameData;
using Halvex::Plink::Keys;
using Halvex::Plink::LevelData;

namespace {

struct SkipCase {
    const char* name;
    std::string start;
    std::vector<int> appended;
    std::string expected;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

// The closing separator of one entry opens the next: appending 7 to ";3;" gives ";3;7;" without a
// doubled semicolon. Repeats are kept, not merged.
const SkipCase kAppendCases[] = {
    {"ThreeThenSeven", ";", {3, 7}, ";3;7;"},
    {"SameIndexTwice", ";", {3, 3}, ";3;3;"},
    {"ZeroAndLargeIndices", ";", {0, 105}, ";0;105;"},
    // Lists that lost a separator still get one between entries.
    {"EmptyText", "", {4}, ";4;"},
    {"NoTrailingSeparator", ";3", {7}, ";3;7;"},
};

class LevelDataAppend : public ::testing::TestWithParam<SkipCase> {};

TEST_P(LevelDataAppend, AppendsTheIndexAndASeparator) {
    const SkipCase& c = GetParam();
    LevelData data;
    data.LevelsSkip = c.start;
    for (const int id : c.appended) data.AppendLevelSkip(id);
    EXPECT_EQ(data.LevelsSkip, c.expected);
    // Whatever was appended must be found again, also in lists that started without a separator.
    for (const int id : c.appended) EXPECT_TRUE(data.ContainsLevelSkip(id)) << id;
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelDataAppend, ::testing::ValuesIn(kAppendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDataContains, MatchesWholeEntriesOnly) {
    struct Case {
        std::string text;
        int id;
        bool contained;
    };
    // A search for 3 has to look for ";3;", so ";13;" and ";31;" do not match. The last row still
    // finds its first entry although nothing stands before it.
    const Case cases[] = {
        {";", 0, false},      {";3;", 3, true},    {";13;", 3, false},  {";13;", 1, false},
        {";31;", 3, false},   {";3;7;", 7, true},  {";3;7;", 37, false}, {";10;1;", 1, true},
        {";0;", 0, true},     {";-1;", -1, true},  {";-1;", 1, false},  {"3;7;", 3, true},  // lost leading separator
    };
    for (const Case& c : cases) {
        LevelData data;
        data.LevelsSkip = c.text;
        EXPECT_EQ(data.ContainsLevelSkip(c.id), c.contained) << c.text << " " << c.id;
    }
}

class GameDataSkip : public GameDataTest::GameDataFile {};

TEST_F(GameDataSkip, SkippingTheSameLevelTwiceRecordsItTwiceAndUnlocksTheNextBothTimes) {
    std::vector<int> unlocked;
    // Stands in for the level catalogue and notes the indices it is told to unlock.
    GameData::SetLevelUnlocker([&](int id) { unlocked.push_back(id); });
    GameData::LoadLevelData(40);
    GameData::levelData.Current = 3;

    GameData::UpdateCurrentLevelSkip();
    GameData::UpdateCurrentLevelSkip();

    EXPECT_EQ(GameData::levelData.LevelsSkip, ";3;3;");
    // Current 3 plus one; the second skip arrives at the same 4.
    EXPECT_EQ(GameData::levelData.LastProcessing, 4);
    EXPECT_EQ(unlocked, (std::vector<int>{4, 4}));
    EXPECT_EQ(Reopened()->GetString(Keys::LevelDataKey),
              R"({"LastProcessing":4,"Current":3,"LastWin":-1,"Count":40,"LevelsSkip":";3;3;"})");
}

TEST_F(GameDataSkip, SkippingAnEarlierLevelAgainKeepsLaterLevelsUnlocked) {
    // Skipped 3, then won up to 9: skipping 3 again must not lock 5 to 10.
    store->SetString(Keys::LevelDataKey,
                     R"({"LastProcessing":10,"Current":3,"LastWin":9,"Count":40,"LevelsSkip":";3;"})");
    GameData::LoadLevelData(40);
    GameData::UpdateCurrentLevelSkip();
    // The skip asks for 4, but the larger stored 10 stays: LastProcessing can only grow here.
    EXPECT_EQ(GameData::levelData.LastProcessing, 10);
    EXPECT_EQ(GameData::levelData.LevelsSkip, ";3;3;");
}

TEST_F(GameDataSkip, SkipWithoutACatalogueListeningStillRecordsAndSaves) {
    GameData::LoadLevelData(40);
    GameData::levelData.Current = 0;
    // No unlocker has been registered in this test, so the call must do without one.
    GameData::UpdateCurrentLevelSkip();
    EXPECT_EQ(GameData::levelData.LastProcessing, 1);
    EXPECT_TRUE(GameData::levelData.ContainsLevelSkip(0));
    EXPECT_EQ(Reopened()->GetString(Keys::LevelDataKey),
              R"({"LastProcessing":1,"Current":0,"LastWin":-1,"Count":40,"LevelsSkip":";0;"})");
}

}  // namespace
