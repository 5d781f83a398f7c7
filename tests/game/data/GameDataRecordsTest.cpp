/*
 * Covers the two JSON records of GameData, the user record and the level record, from first start
 * through loading, saving and recovery from unreadable text. Most tests put a record into the
 * store, run LoadUserData or LoadLevelData, then compare the in-memory fields with the text found
 * in the store or on disk. The later tests deal with the store itself, with what Reset restores,
 * and with the app-open counter. Loading must come before reading or changing fields, because it
 * fills userData and levelData.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/core/Keys.h"
#include "game/data/GameData.h"
#include "tests/game/data/GameDataFixture.h"

using Halvex::Plink::GameData;
using Halvex::Plink::Keys;
using Halvex::Plink::LevelData;
using Halvex::Plink::UserData;

namespace {

// Compared as whole text, so member order and the lack of spaces matter as much as the values.
constexpr const char* kFreshUser = R"({"failCount":0,"appOpenCount":0,"firstOpen":true})";
// Count is the 40 handed to LoadLevelData, LastWin is -1 because no level index has been won, and
// the skip list starts as a lone separator.
constexpr const char* kFreshLevel = R"({"LastProcessing":0,"Current":0,"LastWin":-1,"Count":40,"LevelsSkip":";"})";

// Both parts are turned into std::string first, because operator+ for a string and a string_view
// is not available before C++26.
std::string CorruptKey(std::string_view key) { return std::string(key) + std::string(GameData::CorruptSuffix); }

class GameDataRecords : public GameDataTest::GameDataFile {};

TEST_F(GameDataRecords, FirstStartWritesAndFlushesBothFreshRecordsByteExact) {
    // On an empty store each load writes its own fresh record and flushes it; no save call follows
    // here.
    GameData::LoadUserData();
    GameData::LoadLevelData(40);

    const auto onDisk = Reopened();
    EXPECT_EQ(onDisk->GetString(Keys::UserDataKey), kFreshUser);
    EXPECT_EQ(onDisk->GetString(Keys::LevelDataKey), kFreshLevel);
    EXPECT_EQ(GameData::UserLevelMax(), 1);
    // The display number is Current plus one, so index 0 shows as 1.
    EXPECT_EQ(GameData::LevelIdDisplay(), 1);
    EXPECT_TRUE(GameData::userData.firstOpen);
}

TEST_F(GameDataRecords, StoredRecordsLoadAsTheyStandAndTheLevelCountIsNotChanged) {
    store->SetString(Keys::UserDataKey, R"({"failCount":7,"appOpenCount":3,"firstOpen":false})");
    // Count is 30 here while the load below passes 40. The stored number has to win, as the
    // argument only fills in a record that lacks it.
    store->SetString(Keys::LevelDataKey,
                     R"({"LastProcessing":12,"Current":9,"LastWin":11,"Count":30,"LevelsSkip":";3;7;"})");
    store->SetInt(Keys::UserLevelMaxKey, 13);

    GameData::LoadUserData();
    GameData::LoadLevelData(40);

    EXPECT_EQ(GameData::userData.failCount, 7);
    EXPECT_EQ(GameData::AppOpenCount(), 3);
    EXPECT_FALSE(GameData::userData.firstOpen);
    EXPECT_EQ(GameData::levelData.LastProcessing, 12);
    EXPECT_EQ(GameData::levelData.Current, 9);
    EXPECT_EQ(GameData::levelData.LastWin, 11);
    EXPECT_EQ(GameData::levelData.Count, 30);
    EXPECT_EQ(GameData::levelData.LevelsSkip, ";3;7;");
    // Current is 9, so the player sees level 10.
    EXPECT_EQ(GameData::LevelIdDisplay(), 10);
    // Comes from its own integer key and not from either JSON record.
    EXPECT_EQ(GameData::UserLevelMax(), 13);
    // A readable record must not leave a backup behind.
    EXPECT_FALSE(store->HasKey(CorruptKey(Keys::UserDataKey)));
    EXPECT_FALSE(store->HasKey(CorruptKey(Keys::LevelDataKey)));
}

TEST_F(GameDataRecords, UserRecordChangesAreSavedAndFlushed) {
    GameData::LoadUserData();
    // Each call adds one to its counter and saves the whole record, so two fails and one opening
    // end as 2 and 1 on disk.
    GameData::OnUserFail();
    GameData::OnUserFail();
    GameData::OnUserOpenApp();
    EXPECT_EQ(Reopened()->GetString(Keys::UserDataKey), R"({"failCount":2,"appOpenCount":1,"firstOpen":true})");

    // Other Parts change a field and save.
    GameData::userData.firstOpen = false;
    // Writes whatever userData holds at this moment, so a direct change to a field lasts only once
    // this is called.
    GameData::SaveUserData();
    EXPECT_EQ(Reopened()->GetString(Keys::UserDataKey), R"({"failCount":2,"appOpenCount":1,"firstOpen":false})");
}

TEST_F(GameDataRecords, CountersStopAtTheLargestIntegerInsteadOfWrapping) {
    // 2147483647 is INT_MAX; one more would be signed overflow, which is undefined behaviour in
    // C++.
    store->SetString(Keys::UserDataKey, R"({"failCount":2147483647,"appOpenCount":2147483647,"firstOpen":false})");
    GameData::LoadUserData();
    GameData::OnUserFail();
    GameData::OnUserOpenApp();
    EXPECT_EQ(GameData::userData.failCount, INT_MAX);
    EXPECT_EQ(GameData::AppOpenCount(), INT_MAX);
}

// --- Records that cannot be read -------------------------------------------------

struct UnreadableRecord {
    const char* name;
    std::string_view key;
    // Puts the bad value in the store; returns the text the backup must hold.
    std::string (*store)(Engine::KeyValueStore&, std::string_view key);
};

void PrintTo(const UnreadableRecord& c, std::ostream* os) { *os << c.name; }

// Returns the text it stored, so a row states its bad value once and the test can compare the
// backup with it.
std::string PutText(Engine::KeyValueStore& kv, std::string_view key, std::string text) {
    kv.SetString(key, text);
    return text;
}

// Unreadable covers more than broken JSON. An array and null parse well but are not objects, empty
// text is present and so is not a first start, and a number has the wrong store type.
const UnreadableRecord kUnreadable[] = {
    {"UserTruncated", Keys::UserDataKey,
     [](Engine::KeyValueStore& kv, std::string_view key) { return PutText(kv, key, R"({"failCount":4,"appO)"); }},
    {"UserEmptyText", Keys::UserDataKey,
     [](Engine::KeyValueStore& kv, std::string_view key) { return PutText(kv, key, ""); }},
    {"UserArray", Keys::UserDataKey,
     [](Engine::KeyValueStore& kv, std::string_view key) { return PutText(kv, key, "[1,2,3]"); }},
    {"UserStoredAsNumber", Keys::UserDataKey,
     [](Engine::KeyValueStore& kv, std::string_view key) {
         // The value is an integer, yet the backup must hold it as decimal text.
         kv.SetInt(key, 17);
         return std::string("17");
     }},
    {"LevelGarbage", Keys::LevelDataKey,
     [](Engine::KeyValueStore& kv, std::string_view key) { return PutText(kv, key, "\x01\xff not json"); }},
    {"LevelNull", Keys::LevelDataKey,
     [](Engine::KeyValueStore& kv, std::string_view key) { return PutText(kv, key, "null"); }},
};

class GameDataUnreadableRecord : public GameDataTest::GameDataFile,
                                 public ::testing::WithParamInterface<UnreadableRecord> {};

// One record is damaged and the other healthy, with unrelated keys beside them. Recovery must
// replace the damaged record alone.
TEST_P(GameDataUnreadableRecord, IsKeptAsideAndStartedFreshWithEveryOtherKeyIntact) {
    const UnreadableRecord& c = GetParam();
    const std::string bad = c.store(*store, c.key);
    store->SetInt(Keys::CoinNumKey, 321);
    store->SetInt(Keys::UserLevelMaxKey, 9);
    store->SetString(Keys::SkinHouseKey, "Igloo");
    // Decides which record is the damaged one; the other gets valid text with values that differ
    // from the fresh ones.
    const bool user = c.key == Keys::UserDataKey;
    const std::string otherRecord =
        user ? R"({"LastProcessing":3,"Current":2,"LastWin":1,"Count":40,"LevelsSkip":";"})"
             : R"({"failCount":5,"appOpenCount":6,"firstOpen":false})";
    store->SetString(user ? Keys::LevelDataKey : Keys::UserDataKey, otherRecord);
    // Puts the damaged state on disk first, so what Reopened() finds later shows what the loads
    // themselves flushed.
    store->Flush();

    testing::internal::CaptureStderr();
    GameData::LoadUserData();
    GameData::LoadLevelData(40);
    const std::string errors = testing::internal::GetCapturedStderr();

    // The message has to name the record and the key of its backup, so that the old text can be
    // found again.
    EXPECT_NE(errors.find(std::string(c.key)), std::string::npos) << errors;
    EXPECT_NE(errors.find(CorruptKey(c.key)), std::string::npos) << errors;
    const auto onDisk = Reopened();  // the fresh record and the backup are flushed together
    EXPECT_EQ(onDisk->GetString(CorruptKey(c.key)), bad);
    EXPECT_EQ(onDisk->GetString(c.key), user ? kFreshUser : kFreshLevel);
    // Byte-for-byte the same: loading a healthy record must not rewrite it.
    EXPECT_EQ(onDisk->GetString(user ? Keys::LevelDataKey : Keys::UserDataKey), otherRecord);
    EXPECT_EQ(onDisk->GetInt(Keys::CoinNumKey), 321);
    EXPECT_EQ(onDisk->GetString(Keys::SkinHouseKey), "Igloo");
    // Loaded from its own key, so the level maximum survives even when the user record is lost.
    EXPECT_EQ(GameData::UserLevelMax(), 9);
    // Checks memory as well as disk: the healthy record shows its stored values and the damaged
    // one its fresh values.
    if (user) {
        EXPECT_EQ(GameData::levelData.LastProcessing, 3);
        EXPECT_TRUE(GameData::userData.firstOpen);
    } else {
        EXPECT_EQ(GameData::userData.failCount, 5);
        EXPECT_EQ(GameData::levelData.LastWin, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GameDataUnreadableRecord, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataRecords, RecordReadInPartKeepsWhatItCanAndACopyOfItsText) {
    // A mistyped member keeps its default; without the copy the next save
    // would overwrite the player's 12 for good.
    const std::string text = R"({"LastProcessing":"12","Current":4,"LastWin":3,"Count":40,"LevelsSkip":";"})";
    store->SetString(Keys::LevelDataKey, text);

    testing::internal::CaptureStderr();
    GameData::LoadLevelData(40);
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(GameData::levelData.LastProcessing, 0);
    EXPECT_EQ(GameData::levelData.Current, 4);
    EXPECT_EQ(GameData::levelData.LastWin, 3);
    EXPECT_EQ(store->GetString(CorruptKey(Keys::LevelDataKey)), text);
    EXPECT_EQ(store->GetString(Keys::LevelDataKey), text);  // not rewritten until the next save
    // The message names the member that was not read, not just the record.
    EXPECT_NE(errors.find("LastProcessing"), std::string::npos) << errors;
}

TEST_F(GameDataRecords, MissingMembersOfAnOlderRecordTakeTheFreshValues) {
    store->SetString(Keys::LevelDataKey, R"({"LastProcessing":2,"Current":1})");
    // The record has no Count, so the argument 25 is used. The other absent members take -1 and
    // the lone separator, as in a fresh record.
    GameData::LoadLevelData(25);
    EXPECT_EQ(GameData::levelData.LastProcessing, 2);
    EXPECT_EQ(GameData::levelData.Current, 1);
    EXPECT_EQ(GameData::levelData.LastWin, -1);
    EXPECT_EQ(GameData::levelData.Count, 25);
    EXPECT_EQ(GameData::levelData.LevelsSkip, ";");
}

// --- The store itself ------------------------------------------------------------

TEST_F(GameDataRecords, OpenStoreOwnsAStoreOnTheFileAndTheDefaultLivesInTheDataFolder) {
    // The folder does not exist yet, so opening the store has to create it.
    const auto other = dir / "other" / "save.db";
    GameData::OpenStore(other);
    GameData::LoadUserData();
    GameData::Reset();  // closes the owned store
    // Opened after Reset, through a store object that lives for this statement only.
    EXPECT_EQ(Engine::KeyValueStore(other).GetString(Keys::UserDataKey), kFreshUser);
    // OpenStore must take the place of the fixture's store at once; otherwise the fresh record
    // would have landed there.
    EXPECT_FALSE(store->HasKey(Keys::UserDataKey));
    EXPECT_EQ(GameData::DefaultStorePath().filename(), "save.db");
}

TEST_F(GameDataRecords, ResetGivesAnEmptyMemoryStoreAndInitialSharedValues) {
    GameData::LoadUserData();
    // Everything below is set to something other than its initial value, so a field that Reset
    // forgets shows up in the checks. A new shared field needs a line in both halves.
    GameData::IsPlaying = true;
    GameData::IsTutorialLevel = true;
    GameData::CameraHalfWidth = 3.0f;
    GameData::CameraHalfHeight = 5.0f;
    GameData::MainCameraOthorSize = 5.0f;
    GameData::SkinIdToProcess = 4;
    GameData::SkinTypeToActive = Halvex::Plink::SkinType::House;
    GameData::SkinPopupSuggestTypeCurrent = Halvex::Plink::SkinPopupSuggestType::WhenPlay;
    GameData::SetUserLevelMax(8);
    GameData::levelData.Current = 6;
    GameData::userData.failCount = 2;
    GameData::SetAppOpenAdStartSource([] { return 9; });

    GameData::Reset();

    // The fixture's file store is merely detached and stays open; Store() now answers with one
    // that has no file.
    EXPECT_FALSE(GameData::Store().persistent());
    EXPECT_FALSE(GameData::Store().HasKey(Keys::UserDataKey));
    EXPECT_FALSE(GameData::IsPlaying);
    EXPECT_FALSE(GameData::IsTutorialLevel);
    EXPECT_EQ(GameData::CameraHalfWidth, 0.0f);
    EXPECT_EQ(GameData::CameraHalfHeight, 0.0f);
    EXPECT_EQ(GameData::MainCameraOthorSize, 0.0f);
    EXPECT_EQ(GameData::SkinIdToProcess, -1);
    EXPECT_EQ(GameData::SkinTypeToActive, Halvex::Plink::SkinType::Cat);
    EXPECT_EQ(GameData::SkinPopupSuggestTypeCurrent, Halvex::Plink::SkinPopupSuggestType::WhenUnlockWin);
    // The cache held 8, so a 1 shows that Reset clears the cached number as well as switching the
    // store.
    EXPECT_EQ(GameData::UserLevelMax(), 1);
    EXPECT_EQ(GameData::LevelIdDisplay(), 1);
    EXPECT_EQ(GameData::userData.failCount, 0);
    // The source returning 9 is dropped, and the default start of 1 applies again.
    EXPECT_EQ(GameData::AppOpenAdStart(), 1);
}

TEST_F(GameDataRecords, PlayingAndPausingSetIsPlaying) {
    GameData::DoPlaying();
    EXPECT_TRUE(GameData::IsPlaying);
    GameData::DoPauseOrFinish();
    EXPECT_FALSE(GameData::IsPlaying);
}

// --- App-open count after a good rating --------------------------------------------

struct AppOpenCase {
    const char* name;
    int count;
    int start;  // remote "app_open_ad_start"
    // Start minus 2 when the count is lowered, held at INT_MIN where the subtraction would
    // overflow; otherwise the unchanged count.
    int expected;
    // Whether the call writes the record. When the count is left alone, nothing is saved.
    bool saved;
};

void PrintTo(const AppOpenCase& c, std::ostream* os) { *os << c.name; }

class GameDataResetAppOpenCount : public GameDataTest::GameDataFile,
                                  public ::testing::WithParamInterface<AppOpenCase> {};

// A count of at least start minus 1 becomes start minus 2. With a start of 3, counts 5 and 2 both
// become 1, while a count of 1 is already there and stays.
TEST_P(GameDataResetAppOpenCount, LowersTheCountToTwoBelowTheStartOnlyWhenItIsNearOrAbove) {
    const AppOpenCase& c = GetParam();
    GameData::LoadUserData();
    // Changed in memory only, so the file still says 0 until something saves.
    GameData::userData.appOpenCount = c.count;
    GameData::SetAppOpenAdStartSource([start = c.start] { return start; });

    GameData::ResetAppOpenCount();

    EXPECT_EQ(GameData::AppOpenCount(), c.expected);
    // In the unsaved row memory holds 1 and the file the 0 written by LoadUserData, which reveals
    // a needless save.
    const int storedCount = c.saved ? c.expected : 0;
    EXPECT_EQ(Reopened()->GetString(Keys::UserDataKey),
              R"({"failCount":0,"appOpenCount":)" + std::to_string(storedCount) + R"(,"firstOpen":true})");
}

// A start of 1 takes a count of 0 down to -1, so the counter may become negative.
INSTANTIATE_TEST_SUITE_P(Cases, GameDataResetAppOpenCount,
                         ::testing::Values(AppOpenCase{"WellAbove", 5, 3, 1, true},
                                           AppOpenCase{"BelowStartMinusOne", 1, 3, 1, false},  // not saved
                                           AppOpenCase{"ExactlyStartMinusOne", 2, 3, 1, true},
                                           AppOpenCase{"RemoteDefaultOfOne", 0, 1, -1, true},
                                           AppOpenCase{"SmallestStart", 0, INT_MIN, INT_MIN, true},  // no overflow
                                           AppOpenCase{"LargestStart", INT_MAX, INT_MAX, INT_MAX - 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameDataRecords, AppOpenStartDefaultsToTheRemoteDefault) {
    GameData::LoadUserData();
    GameData::userData.appOpenCount = 4;
    // No source is set, so the start is 1: the count of 4 is above 0 and drops to 1 - 2 = -1.
    GameData::ResetAppOpenCount();
    EXPECT_EQ(GameData::AppOpenCount(), -1);
}

}  // namespace
