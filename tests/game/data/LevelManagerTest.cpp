/*
 * Checks how the list of levels a manager builds follows the saved level record, and how changes
 * made through the manager travel back to that record. A case sets the catalogue size, puts a
 * record in place, creates a manager and loads it, then compares the flags of the levels, the
 * shared GameData::levelData and the exact stored text. The record and the manager instance are
 * static, so order matters: size first, then record, then Load, which builds the list from both.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/data/GameData.h"
#include "game/data/LevelManager.h"
#include "tests/game/data/CatalogueFixture.h"

using Halvex::Plink::GameData;
using Halvex::Plink::Level;
using Halvex::Plink::LevelManager;

namespace {

class LevelManagerTest : public CatalogueTest::Catalogue {};

// 'P' passed, 'U' unlocked only, '-' locked; one letter per level index.
std::string Flags(const LevelManager& manager) {
    std::string flags;
    // Passed is tested before unlocked, so a level that is both shows as 'P'.
    for (const Level& level : manager.Levels()) flags += level.passed ? 'P' : level.unlocked ? 'U' : '-';
    return flags;
}

TEST_F(LevelManagerTest, LoadsTheCatalogueViewFourTenthsOfASecondAfterItsFirstFrame) {
    UseLevelCount(40);
    GameData::LoadLevelData(40);
    LevelManager* manager = CreateManager();
    // Load is not called here: the manager has to fill its list by itself. The two ticks bracket
    // the delay, with 0.38 s still too early and 0.42 s in all past it.
    world->TickSeconds(0.38);
    EXPECT_TRUE(manager->Levels().empty());
    world->TickSeconds(0.04);
    ASSERT_EQ(manager->Levels().size(), 40u);
    EXPECT_EQ(manager->CurrentLevel(), nullptr);
}

TEST_F(LevelManagerTest, AShorterCatalogueBringsCurrentAndLastWinInsideItAndKeepsLastProcessing) {
    UseLevelCount(40);
    // Indices 45 and 44 do not exist among 40 levels, so both come down to 39, the last valid
    // index. LastProcessing keeps 46 although it lies outside too. With LastWin at 39 every one of
    // the 40 levels then counts as passed.
    StoreLevelRecord(R"({"LastProcessing":46,"Current":45,"LastWin":44,"Count":50,"LevelsSkip":";"})");
    CreateManager()->Load();

    EXPECT_EQ(StoredRecord(), R"({"LastProcessing":46,"Current":39,"LastWin":39,"Count":40,"LevelsSkip":";"})");
    EXPECT_EQ(LevelManager::instance->Levels().size(), 40u);
    EXPECT_EQ(Flags(*LevelManager::instance), std::string(40, 'P'));
}

// The stored text has a blank that a save would drop.
TEST_F(LevelManagerTest, ARecordAlignedToTheCatalogueIsNotSavedAgain) {
    UseLevelCount(40);
    StoreLevelRecord(R"({"LastProcessing":2,"Current":1,"LastWin":1, "Count":40,"LevelsSkip":";"})");
    CreateManager()->Load();
    EXPECT_EQ(StoredRecord(), R"({"LastProcessing":2,"Current":1,"LastWin":1, "Count":40,"LevelsSkip":";"})");
}

struct FlagCase {
    const char* name;
    const char* record;
    bool unlockAll;
    std::string flags;  // of the first 10 levels
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// messages instead of the raw bytes of the struct.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.name; }

class LevelManagerFlags : public LevelManagerTest, public ::testing::WithParamInterface<FlagCase> {};

// Levels up to LastWin are passed unless LevelsSkip lists them, and levels after it up to
// LastProcessing are only unlocked. In the second case LastWin 5 passes 0 to 5, the skip turns 3
// into 'U', and LastProcessing 6 adds the 'U' at 6. Unlocking everything passes all but the last
// of the ten levels, yet the skipped level 4 stays 'U'.
const std::vector<FlagCase> kFlagCases = {
    {"FreshRecord", R"({"LastProcessing":0,"Current":0,"LastWin":-1,"Count":10,"LevelsSkip":";"})", false,
     "U---------"},
    {"SkippedBelowTheFurthestWin", R"({"LastProcessing":6,"Current":6,"LastWin":5,"Count":10,"LevelsSkip":";3;"})",
     false, "PPPUPPU---"},
    {"UnlockedBeyondTheLastWin", R"({"LastProcessing":4,"Current":4,"LastWin":1,"Count":10,"LevelsSkip":";2;3;"})",
     false, "PPUUU-----"},
    {"UnlockAllForTest", R"({"LastProcessing":0,"Current":0,"LastWin":-1,"Count":10,"LevelsSkip":";4;"})", true,
     "PPPPUPPPPU"},
};

TEST_P(LevelManagerFlags, MarksPassedUnlockedAndLockedLevelsFromTheRecord) {
    UseLevelCount(10);
    StoreLevelRecord(GetParam().record, 10);
    LevelManager* manager = CreateManager(GetParam().unlockAll);
    manager->Load();
    EXPECT_EQ(Flags(*manager), GetParam().flags);
    // An id must equal its position, because UpdateCurrentLevel and UnlockLevel are given plain
    // indices.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(manager->Levels()[static_cast<size_t>(i)].id, i);
}

// The generated names become part of the test names, so GoogleTest needs them unique and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Records, LevelManagerFlags, ::testing::ValuesIn(kFlagCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelManagerTest, UnlockAllForTestSavesTheRecordItWrote) {
    UseLevelCount(40);
    GameData::LoadLevelData(40);
    CreateManager(true)->Load();
    // For 40 levels the last win is set to 38, one short of the last index, so level 39 is open
    // but not yet won.
    EXPECT_EQ(GameData::levelData.LastWin, 38);
    EXPECT_EQ(GameData::levelData.LastProcessing, 39);
    EXPECT_EQ(StoredRecord(), R"({"LastProcessing":39,"Current":0,"LastWin":38,"Count":40,"LevelsSkip":";"})");
}

TEST_F(LevelManagerTest, UpdateCurrentLevelMovesTheFlagUnlocksSavesAndTellsTheLobby) {
    UseLevelCount(40);
    GameData::LoadLevelData(40);
    LevelManager* manager = CreateManager();
    manager->Load();
    std::vector<std::string> lobby;
    manager->refreshLevelsPopup = [&] { lobby.push_back("list"); };
    manager->updateLevelCaption = [&] { lobby.push_back("caption"); };

    // Level 0 is made current first so that the move to 7 has an old inProgress flag to clear.
    // Both calls refresh the list and then the caption, which gives the two pairs expected at the
    // end.
    manager->UpdateCurrentLevel(0);
    manager->UpdateCurrentLevel(7);
    ASSERT_NE(manager->CurrentLevel(), nullptr);
    EXPECT_EQ(manager->CurrentLevel()->id, 7);
    EXPECT_TRUE(manager->Levels()[7].inProgress);
    EXPECT_TRUE(manager->Levels()[7].unlocked);
    EXPECT_FALSE(manager->Levels()[0].inProgress);
    EXPECT_EQ(GameData::levelData.Current, 7);
    // Level 7 is now unlocked in the list, but LastProcessing stays 0: choosing a level moves
    // Current alone in the record.
    EXPECT_EQ(StoredRecord(), R"({"LastProcessing":0,"Current":7,"LastWin":-1,"Count":40,"LevelsSkip":";"})");
    EXPECT_EQ(lobby, (std::vector<std::string>{"list", "caption", "list", "caption"}));
}

TEST_F(LevelManagerTest, UpdateCurrentLevelToTheCurrentIndexSavesNothingAndLeavesTheLobbyAlone) {
    UseLevelCount(40);
    GameData::LoadLevelData(40);
    LevelManager* manager = CreateManager();
    manager->Load();
    manager->UpdateCurrentLevel(3);
    GameData::levelData.Current = 12;  // an unsaved change a save would reveal
    int lobbyCalls = 0;
    // The callbacks are attached after the first move to level 3, so they count only what the
    // repeated call does.
    manager->refreshLevelsPopup = [&] { ++lobbyCalls; };
    manager->updateLevelCaption = [&] { ++lobbyCalls; };

    manager->UpdateCurrentLevel(3);
    EXPECT_EQ(lobbyCalls, 0);
    EXPECT_EQ(StoredRecord(), R"({"LastProcessing":0,"Current":3,"LastWin":-1,"Count":40,"LevelsSkip":";"})");
    EXPECT_TRUE(manager->CurrentLevel()->inProgress);
}

TEST_F(LevelManagerTest, UpdateCurrentLevelOutsideTheCatalogueOnlyClearsTheOldFlag) {
    UseLevelCount(40);
    GameData::LoadLevelData(40);
    LevelManager* manager = CreateManager();
    manager->Load();
    manager->UpdateCurrentLevel(2);
    const std::string before = StoredRecord();

    // The indices -1 and 40 lie just outside the valid range 0 to 39. Level 2 remains the current
    // level after both calls, but it is no longer marked as in progress.
    for (int outside : {-1, 40}) manager->UpdateCurrentLevel(outside);
    EXPECT_EQ(manager->CurrentLevel()->id, 2);
    EXPECT_FALSE(manager->CurrentLevel()->inProgress);
    EXPECT_EQ(StoredRecord(), before);
}

TEST_F(LevelManagerTest, SkippingUnlocksTheNextLevelInTheViewAndNeverLocksLaterOnes) {
    UseLevelCount(40);
    StoreLevelRecord(R"({"LastProcessing":9,"Current":3,"LastWin":8,"Count":40,"LevelsSkip":";"})");
    LevelManager* manager = CreateManager();
    manager->Load();
    manager->UpdateCurrentLevel(9);
    // Skipping level 9 adds it to LevelsSkip and opens level 10, which raises LastProcessing from
    // 9 to 10.
    manager->UpdateCurrentLevelSkip();
    EXPECT_TRUE(manager->Levels()[10].unlocked);
    EXPECT_EQ(GameData::levelData.LastProcessing, 10);

    // Skipping an earlier level again: the furthest unlock stays.
    manager->UpdateCurrentLevel(3);
    // Level 4, the one after 3, lies below the furthest unlock, so LastProcessing must not fall
    // back from 10 to 4.
    manager->UpdateCurrentLevelSkip();
    EXPECT_EQ(GameData::levelData.LastProcessing, 10);
    EXPECT_EQ(StoredRecord(), R"({"LastProcessing":10,"Current":3,"LastWin":8,"Count":40,"LevelsSkip":";9;3;"})");
    manager->Load();
    // The reload derives the flags from the record alone: LastWin 8 passes 0 to 8 except the
    // skipped 3, and 9 and 10 are open up to LastProcessing.
    EXPECT_EQ(Flags(*manager).substr(0, 12), "PPPUPPPPPUU-");
}

// Levels 01 and 02 won, 01 replayed: 03 is unlocked by the win of 02 and not
// won, which the levels list shows as its fourth state, exactly like a level
// skipped past (no skip is recorded, and none is needed for that look).
TEST_F(LevelManagerTest, TheLevelAfterTheFurthestWinIsUnlockedButNotWonLikeASkippedOne) {
    UseLevelCount(40);
    StoreLevelRecord(R"({"LastProcessing":2,"Current":1,"LastWin":1,"Count":40,"LevelsSkip":";"})");
    LevelManager* manager = CreateManager();
    manager->Load();
    manager->UpdateCurrentLevel(0);
    EXPECT_EQ(Flags(*manager).substr(0, 4), "PPU-");
    EXPECT_TRUE(manager->Levels()[0].inProgress);
    EXPECT_FALSE(GameData::levelData.ContainsLevelSkip(2));
}

TEST_F(LevelManagerTest, UnlockLevelIgnoresIndicesOutsideTheCatalogue) {
    UseLevelCount(5);
    GameData::LoadLevelData(5);
    LevelManager* manager = CreateManager();
    manager->Load();
    for (int id : {-1, 5, 2}) manager->UnlockLevel(id);
    // Only index 2 is valid among the three. Level 1 stays locked, so unlocking a level does not
    // open the ones before it.
    EXPECT_EQ(Flags(*manager), "U-U--");
}

TEST_F(LevelManagerTest, TheFirstManagerStaysTheInstanceAndALaterOneDestroysItself) {
    UseLevelCount(40);
    GameData::LoadLevelData(40);
    LevelManager* first = CreateManager();
    LevelManager* second = CreateManager();
    // A weak reference turns false once its object is destroyed, so it can be tested after the raw
    // pointer has stopped being usable.
    Engine::Weak<LevelManager> secondRef = second;
    EXPECT_EQ(LevelManager::instance.Get(), first);
    // Half a second is enough both for the later manager to go and for the first one to load its
    // list.
    world->TickSeconds(0.5);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(first->Levels().size(), 40u);

    Engine::GameObject::Destroy(&first->gameObject());
    // The destroyed object is gone only after a frame has run, so the instance is checked after
    // this tick.
    world->TickFrames(1);
    EXPECT_FALSE(LevelManager::instance);
    // GameData must be able to record a skip by itself, here moving LastProcessing to 1.
    GameData::UpdateCurrentLevelSkip();  // with no catalogue left to tell
    EXPECT_EQ(GameData::levelData.LastProcessing, 1);
}

}  // namespace
