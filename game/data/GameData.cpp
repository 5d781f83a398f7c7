/*
 * Keeps the player's progress, settings, skins and coins in a key-value store, with the two JSON
 * records and the highest level also held in memory. Access goes through Store(), which opens the
 * default file on first use. LoadUserData and LoadLevelData should run before the values they fill
 * are relied on; until then the in-memory defaults answer. Setters write to the store and then
 * flush, except where a caller batches several writes into one commit, since a flush takes along
 * everything written so far.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Trace.h"
#include "engine/storage/JsonRecord.h"
#include "game/core/Const.h"
#include "game/core/Keys.h"

namespace Halvex::Plink {

namespace {

constexpr int kDefaultAppOpenAdStart = 1;  // the remote configuration's own default
// Used both for a store without the entry and by Reset, so the two starts agree.
constexpr int kUserLevelMaxDefault = 1;
constexpr int kFirstLevelWithStarterCoins = 5;

// Counters saturate: a wrapped count would read as a fresh player.
int PlusOne(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }

// Narrows by saturating: a value below the int range becomes the smallest int instead of wrapping
// to a large positive one.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string key;
    key.reserve(a.size() + b.size() + c.size());
    key.append(a).append(b).append(c);
    return key;
}

// The stored value as text whatever its type, so a record that was
// overwritten with a number can still be kept aside.
std::string StoredText(const Engine::KeyValueStore& kv, std::string_view key) {
    // The store gives back the default when the type does not match, so two reads with different
    // defaults agree only for a value of that type. A stored 7 reads "a" and "b" as text but 7 and
    // 7 as an int, giving "7"; a stored 2.5 fails both tests and gives "2.500000". The key must
    // exist, which callers check first.
    const std::string text = kv.GetString(key, "a");
    if (text == kv.GetString(key, "b")) return text;
    if (kv.GetInt(key, 0) == kv.GetInt(key, 1)) return std::to_string(kv.GetInt(key));
    return std::to_string(kv.GetFloat(key));
}

// Each committed entry goes into the trace, so a run killed at any moment
// shows what it had saved.
void TraceCommitted(const Engine::KeyValueStore& kv, std::string_view key) {
    // Tested first so that a run without tracing pays for no extra reads on each commit.
    if (!Engine::Trace::IsOn()) return;
    const std::string name(key);
    if (!kv.HasKey(key)) {
        // A key that is gone by the time of the commit was deleted, as ClearPendingSkinClaim does;
        // it is traced as null.
        Engine::Trace::Record(Engine::Trace::kStore, {{"key", name}, {"value", nullptr}});
    } else if (const std::string text = kv.GetString(key, "a"); text == kv.GetString(key, "b")) {
        Engine::Trace::Record(Engine::Trace::kStore, {{"key", name}, {"value", text}});
    } else if (kv.GetInt(key, 0) == kv.GetInt(key, 1)) {
        Engine::Trace::Record(Engine::Trace::kStore, {{"key", name}, {"value", kv.GetInt(key)}});
    } else {
        Engine::Trace::Record(Engine::Trace::kStore, {{"key", name}, {"value", kv.GetFloat(key)}});
    }
}

}  // namespace

// --- The store -----------------------------------------------------------------

void GameData::UseStore(Engine::KeyValueStore& kv) {
    // Drops a store opened here earlier. The trace listener is not installed on a store passed in,
    // so commits to it are not traced from here.
    ownedStore.reset();
    store = &kv;
}

void GameData::OpenStore(const std::filesystem::path& file) {
    // Cleared before the old store is destroyed, so that if opening the new file throws, no
    // pointer to a dead store is left and the next Store() call tries the default file.
    store = nullptr;
    ownedStore.reset();  // one store per file: close the old one first
    ownedStore = std::make_unique<Engine::KeyValueStore>(file);
    store = ownedStore.get();
    // The pointer is captured by value, so the listener reads the store it belongs to even after
    // `store` has moved on to another one.
    store->SetFlushListener([kv = store](std::string_view key) { TraceCommitted(*kv, key); });
}

std::filesystem::path GameData::DefaultStorePath() { return Engine::DataFolder::Path() / "save.db"; }

Engine::KeyValueStore& GameData::Store() {
    if (store == nullptr) OpenStore(DefaultStorePath());
    return *store;
}

void GameData::Save() {
    // Uses the pointer and not Store(), so quitting before anything touched the store does not
    // open a save file.
    if (store) store->Flush();
}

void GameData::Reset() {
    store = nullptr;
    // With a memory store in place, a later Store() call finds it and does not open the player's
    // real file.
    ownedStore = std::make_unique<Engine::KeyValueStore>(std::filesystem::path(Engine::KeyValueStore::kMemory));
    store = ownedStore.get();
    userData = {};
    levelData = {};
    userLevelMax = kUserLevelMaxDefault;
    IsPlaying = false;
    IsTutorialLevel = false;
    CameraHalfWidth = 0.0f;
    CameraHalfHeight = 0.0f;
    MainCameraOthorSize = 0.0f;
    SkinIdToProcess = -1;
    SkinTypeToActive = SkinType::Cat;
    SkinPopupSuggestTypeCurrent = SkinPopupSuggestType::WhenUnlockWin;
    appOpenAdStartSource = nullptr;
    levelUnlocker = nullptr;
}

// --- Records -------------------------------------------------------------------

// The record under `key`, or `fresh` (with saveFresh set) when there is none
// or its text is not a record. Unreadable text is kept under key + ".corrupt";
// text that reads only in part (a member missing or of another type) is kept
// there too, since the next save would otherwise overwrite what was lost.
template <class Record>
Record GameData::LoadRecord(std::string_view key, Record fresh, bool& saveFresh) {
    Engine::KeyValueStore& kv = Store();
    // Tells the caller to write the record out at once, so that the next run finds one.
    saveFresh = !kv.HasKey(key);
    if (saveFresh) return fresh;

    const std::string text = StoredText(kv, key);
    const std::string backupKey = Join(key, CorruptSuffix);
    std::optional<Record> record = Engine::JsonRecord::Read<Record>(text, fresh);
    if (!record) {
        // The copy is written before the caller saves the fresh record over the key, and the flush
        // of that save commits both together.
        kv.SetString(backupKey, text);
        Engine::Log::Error("player data: \"" + std::string(key) + "\" is not a readable record; kept it under \"" +
                           backupKey + "\" and started it fresh");
        saveFresh = true;
        return fresh;
    }
    // Detects loss by a round trip: the record is written back as text and compared with what was
    // stored. The comparison is exact, so text that differs just in spacing or member order is
    // copied aside as well. saveFresh stays false, so the stored text remains until the next save.
    if (Engine::JsonRecord::Write(*record) != text) {
        kv.SetString(backupKey, text);
        Engine::Log::Error("player data: \"" + std::string(key) + "\" was read only in part; kept its text under \"" +
                           backupKey + "\"");
    }
    return *record;
}

void GameData::SaveRecordText(std::string_view key, const std::string& text) {
    Engine::KeyValueStore& kv = Store();
    kv.SetString(key, text);
    kv.Flush();  // a failed flush keeps the values in memory and retries next time
}

void GameData::LoadUserData() {
    bool saveFresh = false;
    userData = LoadRecord(Keys::UserDataKey, UserData{}, saveFresh);
    if (saveFresh) SaveUserData();
    // Must be loaded before GetCoinNum is trusted: the starting balance depends on this cached
    // value.
    userLevelMax = Store().GetInt(Keys::UserLevelMaxKey, kUserLevelMaxDefault);
    CheckCoinNum();
}

void GameData::SaveUserData() { SaveRecordText(Keys::UserDataKey, Engine::JsonRecord::Write(userData)); }

void GameData::OnUserFail() {
    userData.failCount = PlusOne(userData.failCount);
    SaveUserData();
}

void GameData::OnUserOpenApp() {
    userData.appOpenCount = PlusOne(userData.appOpenCount);
    SaveUserData();
}

void GameData::ResetAppOpenCount() {
    // 64-bit so that any remote value is safe to step down from.
    const std::int64_t start = AppOpenAdStart();
    // With the default start of 1, a count of 5 is not below 0 and becomes -1, so the next two
    // openings bring it to 0 and then 1. With a start of 4, a count of 2 is left alone and 3
    // becomes 2. A negative count is therefore a normal value.
    if (userData.appOpenCount < start - 1) return;
    userData.appOpenCount = ClampToInt(start - 2);
    SaveUserData();
}

void GameData::SetAppOpenAdStartSource(std::function<int()> source) { appOpenAdStartSource = std::move(source); }

int GameData::AppOpenAdStart() { return appOpenAdStartSource ? appOpenAdStartSource() : kDefaultAppOpenAdStart; }

void GameData::LoadLevelData(int levelCount) {
    LevelData fresh;
    // levelCount reaches the record just through this fresh copy; it is not applied afterwards to
    // a record that was read back.
    fresh.Count = levelCount;
    bool saveFresh = false;
    levelData = LoadRecord(Keys::LevelDataKey, fresh, saveFresh);
    if (saveFresh) SaveLevelData();
}

void GameData::SaveLevelData() { SaveRecordText(Keys::LevelDataKey, Engine::JsonRecord::Write(levelData)); }

void GameData::UpdateCurrentLevelSkip() {
    // Current itself is not moved here, and `next` is not checked against the number of levels, so
    // skipping the last level yields an index one past it. With Current 3 and LastProcessing 7 the
    // latter stays 7; with Current 7 it becomes 8.
    const int next = PlusOne(levelData.Current);
    levelData.AppendLevelSkip(levelData.Current);
    // Skipping an earlier level again must not lock the levels reached since.
    levelData.LastProcessing = std::max(levelData.LastProcessing, next);
    if (levelUnlocker) levelUnlocker(next);
    SaveLevelData();
}

void GameData::SetLevelUnlocker(std::function<void(int)> unlocker) { levelUnlocker = std::move(unlocker); }

int GameData::LevelIdDisplay() { return PlusOne(levelData.Current); }

// --- Single entries --------------------------------------------------------------

bool GameData::GetBool(std::string_view key, bool defaultValue) {
    const Engine::KeyValueStore& kv = Store();
    // The key is checked separately because the read below gives 0 both for a stored false and for
    // a value of another type; a setting that defaults to true would otherwise come out false on a
    // new store.
    if (!kv.HasKey(key)) return defaultValue;
    return kv.GetInt(key, 0) == 1;  // a value of another type reads 0 too
}

void GameData::SetBool(std::string_view key, bool value) { Store().SetInt(key, value ? 1 : 0); }

// A phone may end the app at any moment without a word: what the player saw
// change is committed at once, one small transaction each.
void GameData::SetAndSave(std::string_view key, int value) {
    Store().SetInt(key, value);
    Store().Flush();
}

void GameData::SetAndSave(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
    Store().Flush();
}

bool GameData::HasRate() { return GetBool(Keys::RateKey, false); }
void GameData::SetHasRate(bool value) { SetAndSave(Keys::RateKey, value ? 1 : 0); }
bool GameData::SoundEnable() { return GetBool(Keys::SoundKey, true); }
void GameData::SetSoundEnable(bool value) { SetAndSave(Keys::SoundKey, value ? 1 : 0); }
bool GameData::MusicEnable() { return GetBool(Keys::MusicKey, true); }
void GameData::SetMusicEnable(bool value) { SetAndSave(Keys::MusicKey, value ? 1 : 0); }
bool GameData::VibrateEnable() { return GetBool(Keys::VibrateKey, true); }
void GameData::SetVibrateEnable(bool value) { SetAndSave(Keys::VibrateKey, value ? 1 : 0); }

// Stores the value as given, without comparing it with the old one, so a caller that wants a
// maximum has to compare first. Going from 4 to 5 also changes what GetCoinNum returns while no
// balance is stored.
void GameData::SetUserLevelMax(int value) {
    userLevelMax = value;
    SetAndSave(Keys::UserLevelMaxKey, value);
}

bool GameData::HasWinLevel(int levelId) { return GetBool(WinLevelKey(levelId), false); }
void GameData::SetWinLevel(int levelId) { SetAndSave(WinLevelKey(levelId), 1); }

int GameData::SetNumPlayed(int levelId) {
    Engine::KeyValueStore& kv = Store();
    const std::string key = PlayedLevelKey(levelId);
    // Returned as it was before this start, so the first start of a level gives 0 while the store
    // already holds 1.
    const int played = kv.GetInt(key, 0);
    kv.SetInt(key, PlusOne(played));
    kv.Flush();
    return played;
}

int GameData::GetNumPlayed(int levelId) { return Store().GetInt(PlayedLevelKey(levelId), 0); }

std::string GameData::GetSkinName(std::string_view slotKey, std::string_view defaultSkin) {
    // The default is returned but not stored, so a slot that was never set follows whatever
    // default the caller passes.
    return Store().GetString(slotKey, defaultSkin);
}

void GameData::SetSkinName(std::string_view slotKey, std::string_view skinName) { SetAndSave(slotKey, skinName); }

bool GameData::HasSkinLevelUnlock() { return Store().HasKey(Keys::SkinLastLevelUnlockKey); }

int GameData::GetSkinLevelUnlock(int defaultValue) { return Store().GetInt(Keys::SkinLastLevelUnlockKey, defaultValue); }

void GameData::SetSkinLevelUnlock(int levelId) {
    Store().SetInt(Keys::SkinLastLevelUnlockKey, levelId);
    Store().Flush();
}

bool GameData::IsSkinCollected(std::string_view prefix, std::string_view skinName, bool preUnlocked) {
    // Either source is enough: storing false for a skin that is preUnlocked does not take it away.
    return Store().GetInt(SkinCollectedKey(prefix, skinName), 0) == 1 || preUnlocked;
}

void GameData::SetSkinCollected(std::string_view prefix, std::string_view skinName, bool value) {
    SetBool(SkinCollectedKey(prefix, skinName), value);
    Store().Flush();
}

bool GameData::IsSkinActived(std::string_view prefix, std::string_view skinName) {
    return GetBool(SkinActivedKey(prefix, skinName), false);
}

void GameData::SetSkinActived(std::string_view prefix, std::string_view skinName, bool value, bool flush) {
    SetBool(SkinActivedKey(prefix, skinName), value);
    // Passing false lets a caller switch several skins and commit them together with FlushStore.
    // Until some flush happens, those changes can be lost if the app ends.
    if (flush) Store().Flush();
}

void GameData::FlushStore() { Store().Flush(); }

bool GameData::HasSkinSuggestLevel(int levelId) { return GetBool(SkinSuggestLevelKey(levelId), false); }
// Left unflushed: the mark is committed with the next flush, whichever setter causes it.
void GameData::SetSkinSuggestLevel(int levelId) { SetBool(SkinSuggestLevelKey(levelId), true); }

int GameData::GetCoinNum() {
    // The starting amount is computed on each read and not stored. With userLevelMax 4 it is 0,
    // with 5 it is Const::StarterCoinNum; once a balance is written, the stored one is used
    // instead.
    const int starter = userLevelMax < kFirstLevelWithStarterCoins ? 0 : Const::StarterCoinNum;
    return Store().GetInt(Keys::CoinNumKey, starter);
}

// A balance that is not a whole number of coins, or is below zero, was never
// written by the game: it is kept aside like an unreadable record and the
// balance starts as a store without one.
void GameData::CheckCoinNum() {
    Engine::KeyValueStore& kv = Store();
    if (!kv.HasKey(Keys::CoinNumKey)) return;
    // Two reads with different defaults agree only if an int is stored: 120 gives 120 twice, while
    // text gives 0 and 1.
    const bool isInt = kv.GetInt(Keys::CoinNumKey, 0) == kv.GetInt(Keys::CoinNumKey, 1);
    if (isInt && kv.GetInt(Keys::CoinNumKey) >= 0) return;
    const std::string text = StoredText(kv, Keys::CoinNumKey);
    const std::string backupKey = Join(Keys::CoinNumKey, CorruptSuffix);
    kv.SetString(backupKey, text);
    // Deleted rather than set to 0, so that GetCoinNum falls back to the starting amount for the
    // player's level. A stored -5 ends up as the text "-5" under the backup key, and the flush
    // below commits the copy and the deletion together.
    kv.DeleteKey(Keys::CoinNumKey);
    kv.Flush();
    Engine::Log::Error("player data: \"" + std::string(Keys::CoinNumKey) + "\" holds " + text +
                       ", which is not a balance; kept it under \"" + backupKey + "\" and started the balance afresh");
}

// The value must not be negative: it would be stored as given, and CheckCoinNum would discard it
// at the next LoadUserData.
void GameData::SetCoinNum(int value) { SetAndSave(Keys::CoinNumKey, value); }

void GameData::SavePurchase(int coins, int purchaseSkinIndex) {
    // Written without a flush; the one inside SetAndSave commits the coins, the purchase count and
    // a staged claim together, so an app ended midway cannot leave coins spent without the
    // purchase recorded.
    Store().SetInt(Keys::CoinNumKey, coins);
    SetAndSave(Keys::PurchaseSkinIndexKey, purchaseSkinIndex);
}

// The order is stage, SavePurchase, grant the skin, clear. No flushing setter may run between
// staging and SavePurchase, or the claim would be committed before the coins are paid. A claim
// still present at a later start marks a purchase whose grant was not finished.
void GameData::StagePendingSkinClaim(std::string_view claim) { Store().SetString(Keys::PurchasePendingClaimKey, claim); }
std::string GameData::GetPendingSkinClaim() { return Store().GetString(Keys::PurchasePendingClaimKey, ""); }
void GameData::ClearPendingSkinClaim() {
    // With nothing pending there is nothing to commit, so the flush is skipped too.
    if (!Store().HasKey(Keys::PurchasePendingClaimKey)) return;
    Store().DeleteKey(Keys::PurchasePendingClaimKey);
    Store().Flush();
}

int GameData::GetPurchaseSkinIndex() { return Store().GetInt(Keys::PurchaseSkinIndexKey, 0); }
void GameData::SetPurchaseSkinIndex(int value) { SetAndSave(Keys::PurchaseSkinIndexKey, value); }
int GameData::GetEarnByRewardedIndex() { return Store().GetInt(Keys::EarnByRewardedIndexKey, 0); }
void GameData::SetEarnByRewardedIndex(int value) { SetAndSave(Keys::EarnByRewardedIndexKey, value); }
std::string GameData::GetEarnByRewardedTime() { return Store().GetString(Keys::EarnByRewardedTimeKey, ""); }
void GameData::SetEarnByRewardedTime(std::string_view time) { SetAndSave(Keys::EarnByRewardedTimeKey, time); }

// These joined names are the save format: the id is appended in decimal, so level 12 gives
// Keys::WinLevel followed by "12". Changing how a key is built makes existing saves read as if the
// entry were missing.
std::string GameData::WinLevelKey(int levelId) { return Join(Keys::WinLevel, std::to_string(levelId)); }
std::string GameData::PlayedLevelKey(int levelId) { return Join(Keys::PlayedLevel, std::to_string(levelId)); }

// The skin name sits between prefix and suffix, so the collected and active states of one skin
// differ just in the suffix, and equal skin names under different prefixes stay apart.
std::string GameData::SkinCollectedKey(std::string_view prefix, std::string_view skinName) {
    return Join(prefix, skinName, Keys::SkinCollectedSuffix);
}

std::string GameData::SkinActivedKey(std::string_view prefix, std::string_view skinName) {
    return Join(prefix, skinName, Keys::SkinActivedSuffix);
}

std::string GameData::SkinSuggestLevelKey(int levelId) {
    return Join(Keys::SkinSuggestLevelKey, std::to_string(levelId));
}

}  // namespace Halvex::Plink
