/*
 * Pins down how single GameData values are kept in the key-value store: the exact key, the default
 * for an absent key, the stored form and whether the write is flushed. Tables of getters and
 * setters feed parameterised tests, which run the same steps for each row, and values with rules
 * of their own, such as coins and play counts, get separate tests. The tests compare three views:
 * what GameData returns, what the open store holds, and what a second connection finds on disk.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "game/core/Keys.h"
#include "game/data/GameData.h"
#include "tests/game/data/GameDataFixture.h"

using Halvex::Plink::GameData;
using Halvex::Plink::Keys;

namespace {

class GameDataEntries : public GameDataTest::GameDataFile {};

// --- Bool entries ------------------------------------------------------------------

struct BoolEntry {
    const char* name;
    // Written out as literal text, so a changed key constant fails here instead of silently
    // orphaning values that players have already saved.
    std::string key;
    bool defaultValue;
    // std::function lets static members with the right signature stand in the table beside lambdas
    // that bind a level or skin.
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// GoogleTest finds PrintTo by argument-dependent lookup and prints the row's name in place of the
// raw bytes of the struct.
void PrintTo(const BoolEntry& c, std::ostream* os) { *os << c.name; }

// The setters of WinLevel and SkinSuggestLevel drop their bool, because SetWinLevel(1) and
// SetSkinSuggestLevel(8) take a level number and no value.
const BoolEntry kBoolEntries[] = {
    {"HasRate", "RateKey", false, GameData::HasRate, GameData::SetHasRate},
    {"SoundEnable", "SoundEnable", true, GameData::SoundEnable, GameData::SetSoundEnable},
    {"MusicEnable", "MusicEnable", true, GameData::MusicEnable, GameData::SetMusicEnable},
    {"VibrateEnable", "VibrateEnable", true, GameData::VibrateEnable, GameData::SetVibrateEnable},
    // The level number, not the index: winning index 0 writes WinLevelKey1.
    {"WinLevel", "WinLevelKey1", false, [] { return GameData::HasWinLevel(1); },
     [](bool) { GameData::SetWinLevel(1); }},
    {"SkinSuggestLevel", "SkinSuggestLevel_8", false, [] { return GameData::HasSkinSuggestLevel(8); },
     [](bool) { GameData::SetSkinSuggestLevel(8); }},
    {"SkinActived", "GreenCometIsActived", false, [] { return GameData::IsSkinActived("Green", "Comet"); },
     [](bool value) { GameData::SetSkinActived("Green", "Comet", value); }},
};

class GameDataBoolEntry : public GameDataTest::GameDataFile, public ::testing::WithParamInterface<BoolEntry> {};

TEST_P(GameDataBoolEntry, DefaultsWhenAbsentAndIsStoredAsOneOrZero) {
    const BoolEntry& e = GetParam();
    EXPECT_EQ(e.get(), e.defaultValue);
    e.set(true);
    EXPECT_TRUE(e.get());
    // The fallback of -7 would come back if the key were missing, so a 1 proves that the setter
    // wrote under this very key.
    EXPECT_EQ(store->GetInt(e.key, -7), 1);
    // For these two rows set(false) would write a 1 again, and the checks below would fail.
    if (e.key.starts_with("WinLevelKey") || e.key.starts_with("SkinSuggestLevel_")) return;  // only ever set
    e.set(false);
    EXPECT_FALSE(e.get());
    EXPECT_EQ(store->GetInt(e.key, -7), 0);
}

TEST_P(GameDataBoolEntry, ReadsTrueOnlyForAStoredOne) {
    const BoolEntry& e = GetParam();
    // Values such as 2, -1 and 11 rule out a plain non-zero test. For rows that default to true, a
    // stored 2 must still read false: the default stands in for an absent key, not for an odd
    // value.
    for (const int stored : {1, 2, -1, 0, INT_MAX, 11}) {
        store->SetInt(e.key, stored);
        EXPECT_EQ(e.get(), stored == 1) << "stored " << stored;
    }
    // A value of another type is present but is not a 1.
    store->SetString(e.key, "1");
    // MusicEnable shows the difference: its default is true, yet a stored text must give false
    // because the key is present.
    EXPECT_FALSE(e.get());
    // No conversion takes place either: 1.0f equals 1 as a number but has the wrong type.
    store->SetFloat(e.key, 1.0f);
    EXPECT_FALSE(e.get());
}

// The last argument turns the row's name into the test name. GoogleTest accepts only unique names
// made of letters, digits and underscores there, so new rows must follow that.
INSTANTIATE_TEST_SUITE_P(Entries, GameDataBoolEntry, ::testing::ValuesIn(kBoolEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// The third argument and the stored value are alternatives: either a true argument or a stored 1
// is enough.
TEST_F(GameDataEntries, CollectedSkinReadsTrueForAStoredOneOrWhenPreUnlocked) {
    EXPECT_FALSE(GameData::IsSkinCollected("Orange", "Tiger", false));
    EXPECT_TRUE(GameData::IsSkinCollected("Orange", "Tiger", true));
    GameData::SetSkinCollected("Orange", "Tiger", true);
    EXPECT_EQ(store->GetInt("OrangeTigerIsCollected"), 1);
    EXPECT_TRUE(GameData::IsSkinCollected("Orange", "Tiger", false));
    // A stored 2 does not count as collected, but it cannot take away a skin that the caller
    // passes as unlocked from the start.
    store->SetInt("OrangeTigerIsCollected", 2);
    EXPECT_FALSE(GameData::IsSkinCollected("Orange", "Tiger", false));
    EXPECT_TRUE(GameData::IsSkinCollected("Orange", "Tiger", true));
    GameData::SetSkinCollected("Orange", "Tiger", false);
    EXPECT_EQ(store->GetInt("OrangeTigerIsCollected", -1), 0);
}

// --- Integer and text entries --------------------------------------------------------

struct IntEntry {
    const char* name;
    // The text in the store, which need not match the name of the getter: UserLevelMax lives under
    // UseLevelMaxKey.
    std::string key;
    int defaultValue;
    std::function<int()> get;
    std::function<void(int)> set;
};

void PrintTo(const IntEntry& c, std::ostream* os) { *os << c.name; }

// SkinLevelUnlock gets its default from the caller, here 3. NumPlayed is written straight to the
// store, since SetNumPlayed takes a level and counts up rather than setting a value.
const IntEntry kIntEntries[] = {
    {"UserLevelMax", "UseLevelMaxKey", 1, GameData::UserLevelMax, GameData::SetUserLevelMax},
    {"CoinNum", "CoinNum", 0, GameData::GetCoinNum, GameData::SetCoinNum},
    {"PurchaseSkinIndex", "PurchaseSkinIndex", 0, GameData::GetPurchaseSkinIndex, GameData::SetPurchaseSkinIndex},
    {"EarnByRewardedIndex", "EarnByRewardedIndex", 0, GameData::GetEarnByRewardedIndex,
     GameData::SetEarnByRewardedIndex},
    {"SkinLevelUnlock", "SkinLevelUnlock", 3, [] { return GameData::GetSkinLevelUnlock(3); },
     GameData::SetSkinLevelUnlock},
    {"NumPlayed", "LevelPlayed4", 0, [] { return GameData::GetNumPlayed(4); },
     [](int value) { Halvex::Plink::GameData::Store().SetInt("LevelPlayed4", value); }},
};

class GameDataIntEntry : public GameDataTest::GameDataFile, public ::testing::WithParamInterface<IntEntry> {};

TEST_P(GameDataIntEntry, DefaultsWhenAbsentAndRoundTripsUnderItsKey) {
    const IntEntry& e = GetParam();
    GameData::LoadUserData();  // the cache of UserLevelMax is loaded here
    EXPECT_EQ(e.get(), e.defaultValue);
    // Each round overwrites the one before. Zero must be told apart from absence, and -3 and
    // INT_MAX must come back unclamped.
    for (const int value : {0, 17, -3, INT_MAX}) {
        e.set(value);
        EXPECT_EQ(e.get(), value);
        // UserLevelMax is answered from a cache, so the getter alone would not show that the value
        // reached the store. The fallback -99 is not among the values tried.
        EXPECT_EQ(store->GetInt(e.key, -99), value);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, GameDataIntEntry, ::testing::ValuesIn(kIntEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// Writing to the store behind the back of GameData does not touch the cache, which still holds its
// initial 1 until LoadUserData reads the key.
TEST_F(GameDataEntries, UserLevelMaxIsCachedFromTheStoreAtLoad) {
    store->SetInt(Keys::UserLevelMaxKey, 12);
    EXPECT_EQ(GameData::UserLevelMax(), 1);  // not loaded yet
    GameData::LoadUserData();
    EXPECT_EQ(GameData::UserLevelMax(), 12);
}

TEST_F(GameDataEntries, CoinsOfAStoreWithoutABalanceDependOnTheHighestLevelStarted) {
    // The step lies between 4 and 5. Level 1 gives 0 and level 5 later gives 40, so GetCoinNum
    // must not store the balance it works out: a stored 0 would stick.
    for (const auto& [levelMax, coins] : {std::pair{1, 0}, {4, 0}, {5, 40}, {30, 40}}) {
        GameData::SetUserLevelMax(levelMax);
        EXPECT_EQ(GameData::GetCoinNum(), coins) << "level max " << levelMax;
    }
    // The level maximum is still 30 from the loop, where an absent balance would read 40. Getting
    // 0 shows that presence of the key decides, not its value.
    GameData::SetCoinNum(0);
    EXPECT_EQ(GameData::GetCoinNum(), 0);  // a stored balance always wins
}

// A balance the game never writes is set aside with a message, not spent
// from; a real one, zero included, is left alone.
TEST_F(GameDataEntries, NegativeOrNonIntegerBalanceIsKeptAsideAndStartsAfresh) {
    struct Case {
        const char* name;
        // Puts the balance of this row into the store; it is a member of the row, distinct from
        // the fixture's store.
        std::function<void()> store;
        std::string kept;  // under "CoinNum.corrupt"; empty: the balance stands
    };
    // Backups are text whatever the type was: the float 2.5 is kept as std::to_string prints it,
    // 2.500000. INT_MAX is a legal balance and must stay.
    const Case cases[] = {
        {"negative", [&] { store->SetInt(Keys::CoinNumKey, -1000); }, "-1000"},
        {"lowest", [&] { store->SetInt(Keys::CoinNumKey, INT_MIN); }, std::to_string(INT_MIN)},
        {"text", [&] { store->SetString(Keys::CoinNumKey, "lots"); }, "lots"},
        {"float", [&] { store->SetFloat(Keys::CoinNumKey, 2.5f); }, std::to_string(2.5f)},
        {"zero", [&] { store->SetInt(Keys::CoinNumKey, 0); }, ""},
        {"large", [&] { store->SetInt(Keys::CoinNumKey, INT_MAX); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the backup left by the row before, so that HasKey on CoinNum.corrupt speaks
        // for the current row alone.
        store->DeleteAll();
        // With level 7 an absent balance reads as 40, which makes a removed balance
        // distinguishable from a stored 0.
        store->SetInt(Keys::UserLevelMaxKey, 7);
        c.store();
        // Only the load runs under capture, because loading is when the balance is examined and
        // the message written.
        testing::internal::CaptureStderr();
        GameData::LoadUserData();
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.kept.empty()) {
            EXPECT_TRUE(store->HasKey(Keys::CoinNumKey));
            EXPECT_FALSE(store->HasKey("CoinNum.corrupt"));
            // Looks for the key name rather than for empty output, so messages about other things
            // do not fail the row.
            EXPECT_EQ(err.find("CoinNum"), std::string::npos) << err;
            continue;
        }
        EXPECT_EQ(GameData::GetCoinNum(), 40) << "a store without a balance, from level 5 on";
        // Nothing here calls Flush, so the load itself must have brought both the backup and the
        // removal of the old key to disk.
        EXPECT_EQ(Reopened()->GetString("CoinNum.corrupt"), c.kept);
        EXPECT_FALSE(Reopened()->HasKey(Keys::CoinNumKey));
        EXPECT_NE(err.find("\"CoinNum\" holds " + c.kept), std::string::npos) << err;
    }
}

// Text is stored unchanged, and a getter's fallback comes from the caller or is empty.
TEST_F(GameDataEntries, TextEntriesRoundTripWithTheirDefaults) {
    EXPECT_EQ(GameData::GetEarnByRewardedTime(), "");
    GameData::SetEarnByRewardedTime("2024-03-05 17:04:09");
    EXPECT_EQ(store->GetString(Keys::EarnByRewardedTimeKey), "2024-03-05 17:04:09");
    EXPECT_EQ(GameData::GetEarnByRewardedTime(), "2024-03-05 17:04:09");

    // The slot constant is itself the store key. As every slot still answers Default after the
    // earlier ones were set, no two of them share a key.
    for (const std::string_view slot :
         {Keys::SkinCatOrangeKey, Keys::SkinCatGreenKey, Keys::SkinCatPurpleKey, Keys::SkinHouseKey}) {
        EXPECT_EQ(GameData::GetSkinName(slot, "Default"), "Default");
        GameData::SetSkinName(slot, "Ninja");
        EXPECT_EQ(GameData::GetSkinName(slot, "Default"), "Ninja");
        EXPECT_EQ(store->GetString(slot), "Ninja");
    }
    // Asks whether the key exists. GetSkinLevelUnlock cannot tell that, as it returns the caller's
    // default when nothing is stored.
    EXPECT_FALSE(GameData::HasSkinLevelUnlock());
    GameData::SetSkinLevelUnlock(7);
    EXPECT_TRUE(GameData::HasSkinLevelUnlock());
}

// Saved games are found again through these exact strings, so any change of prefix, order or
// number format would make old entries read as absent.
TEST_F(GameDataEntries, KeysCarryDecimalNumbersWithoutPadding) {
    EXPECT_EQ(GameData::WinLevelKey(1), "WinLevelKey1");
    EXPECT_EQ(GameData::WinLevelKey(40), "WinLevelKey40");
    EXPECT_EQ(GameData::PlayedLevelKey(0), "LevelPlayed0");
    EXPECT_EQ(GameData::PlayedLevelKey(105), "LevelPlayed105");
    EXPECT_EQ(GameData::SkinSuggestLevelKey(3), "SkinSuggestLevel_3");
    EXPECT_EQ(GameData::SkinCollectedKey("House", "Castle"), "HouseCastleIsCollected");
    EXPECT_EQ(GameData::SkinActivedKey("Purple", "Ghost"), "PurpleGhostIsActived");
}

// --- Plays of a level ------------------------------------------------------------------

TEST_F(GameDataEntries, SetNumPlayedReturnsEarlierPlaysAndFlushesTheNewCount) {
    // The return value is the count before the call: three calls give 0, 1 and 2 and leave 3
    // stored.
    for (const int expected : {0, 1, 2}) EXPECT_EQ(GameData::SetNumPlayed(4), expected);
    EXPECT_EQ(GameData::GetNumPlayed(4), 3);
    EXPECT_EQ(Reopened()->GetInt("LevelPlayed4"), 3);
    EXPECT_EQ(GameData::GetNumPlayed(5), 0);
}

TEST_F(GameDataEntries, SetNumPlayedStopsAtTheLargestInteger) {
    store->SetInt("LevelPlayed2", INT_MAX);
    // One more play would overflow a signed int, so the count stays put, and the returned earlier
    // count equals the new one.
    EXPECT_EQ(GameData::SetNumPlayed(2), INT_MAX);
    EXPECT_EQ(GameData::GetNumPlayed(2), INT_MAX);
}

// --- When the store is flushed -----------------------------------------------------------

struct FlushCase {
    const char* name;
    std::function<void()> write;
    // One key that the write must leave behind. A writer may touch others too; this test looks at
    // this one alone.
    std::string key;
    // Whether the key must be on disk as soon as the call returns.
    bool flushed;
};

void PrintTo(const FlushCase& c, std::ostream* os) { *os << c.name; }

// SetSkinSuggestLevel is the one row that expects no flush. A new writer belongs in this table
// with its flush behaviour stated.
const FlushCase kFlushCases[] = {
    {"SaveUserData", [] { GameData::SaveUserData(); }, "Data", true},
    {"OnUserFail", [] { GameData::OnUserFail(); }, "Data", true},
    {"OnUserOpenApp", [] { GameData::OnUserOpenApp(); }, "Data", true},
    {"SaveLevelData", [] { GameData::SaveLevelData(); }, "DataLevelNormal", true},
    {"UpdateCurrentLevelSkip", [] { GameData::UpdateCurrentLevelSkip(); }, "DataLevelNormal", true},
    {"SetNumPlayed", [] { GameData::SetNumPlayed(3); }, "LevelPlayed3", true},
    {"SetSkinLevelUnlock", [] { GameData::SetSkinLevelUnlock(9); }, "SkinLevelUnlock", true},
    {"SetSkinCollected", [] { GameData::SetSkinCollected("House", "Tent", true); }, "HouseTentIsCollected", true},
    {"SetSkinActived", [] { GameData::SetSkinActived("House", "Tent", true); }, "HouseTentIsActived", true},
    {"SetUserLevelMax", [] { GameData::SetUserLevelMax(5); }, "UseLevelMaxKey", true},
    {"SetHasRate", [] { GameData::SetHasRate(true); }, "RateKey", true},
    {"SetSoundEnable", [] { GameData::SetSoundEnable(false); }, "SoundEnable", true},
    {"SetMusicEnable", [] { GameData::SetMusicEnable(false); }, "MusicEnable", true},
    {"SetVibrateEnable", [] { GameData::SetVibrateEnable(false); }, "VibrateEnable", true},
    {"SetWinLevel", [] { GameData::SetWinLevel(2); }, "WinLevelKey2", true},
    {"SetSkinSuggestLevel", [] { GameData::SetSkinSuggestLevel(3); }, "SkinSuggestLevel_3", false},
    {"SetSkinName", [] { GameData::SetSkinName("SkinHouse", "Tent"); }, "SkinHouse", true},
    {"SetCoinNum", [] { GameData::SetCoinNum(70); }, "CoinNum", true},
    {"SetPurchaseSkinIndex", [] { GameData::SetPurchaseSkinIndex(1); }, "PurchaseSkinIndex", true},
    {"SetEarnByRewardedIndex", [] { GameData::SetEarnByRewardedIndex(1); }, "EarnByRewardedIndex", true},
    {"SetEarnByRewardedTime", [] { GameData::SetEarnByRewardedTime("2024-01-01 00:00:00"); }, "EarnByRewardedTime",
     true},
    {"SavePurchase", [] { GameData::SavePurchase(10, 2); }, "PurchaseSkinIndex", true},
};

class GameDataFlush : public GameDataTest::GameDataFile, public ::testing::WithParamInterface<FlushCase> {};

// Reading through a second connection while the first is still open is what
// a process killed at this moment would leave on disk.
TEST_P(GameDataFlush, WriteReachesTheFileAtOnceOnlyWhenItFlushes) {
    const FlushCase& c = GetParam();
    // Removes the key and flushes, so both the open store and the file lack it and a later hit can
    // only come from c.write().
    store->DeleteKey(c.key);
    store->Flush();
    c.write();
    EXPECT_TRUE(store->HasKey(c.key));
    // Compares both ways: a row marked false fails if its writer starts to flush.
    EXPECT_EQ(Reopened()->HasKey(c.key), c.flushed);
    // Unflushed writes are not lost either: the next flush takes them along.
    GameData::SetNumPlayed(0);
    // SetNumPlayed flushes the whole store, so a write still pending, as in the
    // SetSkinSuggestLevel row, must now be on disk as well.
    EXPECT_TRUE(Reopened()->HasKey(c.key));
}

INSTANTIATE_TEST_SUITE_P(Writers, GameDataFlush, ::testing::ValuesIn(kFlushCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
