#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"
#include "game/data/LevelData.h"
#include "game/data/SkinPopupSuggestType.h"
#include "game/data/SkinType.h"
#include "game/data/UserData.h"

namespace Halvex::Plink {

// The player's saved progress and settings over the key-value store, and the
// few values that screens share during a run. Static, main thread only.
//
// Flushing: the record saves, SetNumPlayed, the balance, wins, purchases,
// settings, skins and the rewarded-ad entries flush the store at once, and
// Save() runs whenever the app leaves the screen or quits; only
// SetSkinSuggestLevel and SetBool write through without flushing. Bools are
// stored as 1 and 0; any other stored value reads false, a missing key gives
// the default.
//
// A stored record that cannot be read, and a stored balance that is negative
// or not a whole number, is kept under its key + ".corrupt",
// reported on stderr and started fresh; one read only in part keeps its
// readable members and a copy of its text there too. Other keys are never
// touched.
class GameData final {
public:
    GameData() = delete;

    // --- The store ---------------------------------------------------------
    // Until one of these is called, the store is opened on first use at
    // <data folder>/save.db. UseStore does not take ownership: the store must
    // outlive its use (Reset detaches it).
    static void UseStore(Engine::KeyValueStore& store);
    static void OpenStore(const std::filesystem::path& file);
    static std::filesystem::path DefaultStorePath();
    static Engine::KeyValueStore& Store();
    // Commits every write so far, when a store is in use (the program's quit).
    static void Save();
    // For tests: a fresh memory-only store, new records, every shared value
    // and hook back to its initial state.
    static void Reset();

    static constexpr std::string_view CorruptSuffix = ".corrupt";

    // --- Records -----------------------------------------------------------
    inline static UserData userData{};
    inline static LevelData levelData{};

    static void LoadUserData();
    static void SaveUserData();  // flushes
    static void OnUserFail();
    static void OnUserOpenApp();
    static int AppOpenCount() { return userData.appOpenCount; }
    // After a good rating: holds app-open ads back for one more return, by
    // lowering appOpenCount to AppOpenAdStart() - 2 when it is at least
    // AppOpenAdStart() - 1.
    static void ResetAppOpenCount();
    // Stand-in for the remote value "app_open_ad_start" (default 1) until the
    // remote configuration provides it.
    static void SetAppOpenAdStartSource(std::function<int()> source);
    static int AppOpenAdStart();

    static void LoadLevelData(int levelCount);
    static void SaveLevelData();  // flushes
    // Records a skip of the current level, unlocks the next one (never locking
    // levels already unlocked) and saves.
    static void UpdateCurrentLevelSkip();
    // Told the index to unlock on a skip; the level catalogue registers here.
    static void SetLevelUnlocker(std::function<void(int levelId)> unlocker);
    static int LevelIdDisplay();  // one-based number of the current level

    // --- Shared in-memory values ---------------------------------------------
    inline static bool IsPlaying = false;        // actively playing a level
    inline static bool IsTutorialLevel = false;  // the current level is a tutorial
    inline static float CameraHalfWidth = 0.0f;  // world units
    inline static float CameraHalfHeight = 0.0f;
    inline static float MainCameraOthorSize = 0.0f;
    inline static int SkinIdToProcess = -1;  // skin a pending skin event concerns
    inline static SkinType SkinTypeToActive = SkinType::Cat;
    inline static SkinPopupSuggestType SkinPopupSuggestTypeCurrent = SkinPopupSuggestType::WhenUnlockWin;

    static void DoPlaying() { IsPlaying = true; }
    static void DoPauseOrFinish() { IsPlaying = false; }

    // --- Single entries ------------------------------------------------------
    static bool GetBool(std::string_view key, bool defaultValue);
    static void SetBool(std::string_view key, bool value);

    static bool HasRate();
    static void SetHasRate(bool value);
    static bool SoundEnable();
    static void SetSoundEnable(bool value);
    static bool MusicEnable();
    static void SetMusicEnable(bool value);
    static bool VibrateEnable();
    static void SetVibrateEnable(bool value);

    // Highest level number (one-based) ever started; cached at LoadUserData.
    static int UserLevelMax() { return userLevelMax; }
    static void SetUserLevelMax(int value);

    // By level number (one-based).
    static bool HasWinLevel(int levelId);
    static void SetWinLevel(int levelId);
    // By level index: stores one more start, flushes, returns the earlier count.
    static int SetNumPlayed(int levelId);
    static int GetNumPlayed(int levelId);

    // Entries the skin catalogue, lobby and wallet keep (their rules live there).
    // slotKey is one of Keys::SkinCatOrangeKey ... Keys::SkinHouseKey.
    static std::string GetSkinName(std::string_view slotKey, std::string_view defaultSkin);
    static void SetSkinName(std::string_view slotKey, std::string_view skinName);
    static bool HasSkinLevelUnlock();
    static int GetSkinLevelUnlock(int defaultValue);
    static void SetSkinLevelUnlock(int levelId);  // flushes
    // prefix is the cat type name or "House". A skin that is not stored as
    // collected reads as preUnlocked.
    static bool IsSkinCollected(std::string_view prefix, std::string_view skinName, bool preUnlocked);
    static void SetSkinCollected(std::string_view prefix, std::string_view skinName, bool value);  // flushes
    static bool IsSkinActived(std::string_view prefix, std::string_view skinName);
    static void SetSkinActived(std::string_view prefix, std::string_view skinName, bool value, bool flush = true);
    static void FlushStore();
    static bool HasSkinSuggestLevel(int levelId);  // by level number
    static void SetSkinSuggestLevel(int levelId);

    // Balance; a store without one starts at 0 below level 5 and at
    // Const::StarterCoinNum from there.
    static int GetCoinNum();
    static void SetCoinNum(int value);
    // A skin bought: the balance and the number bought, in one commit.
    static void SavePurchase(int coins, int purchaseSkinIndex);
    static int GetPurchaseSkinIndex();
    // The skin a purchase pays for, written unflushed so that SavePurchase
    // commits it with the coins; cleared (flushed) once the skin is granted.
    static void StagePendingSkinClaim(std::string_view claim);
    static std::string GetPendingSkinClaim();
    static void ClearPendingSkinClaim();
    static void SetPurchaseSkinIndex(int value);
    static int GetEarnByRewardedIndex();
    static void SetEarnByRewardedIndex(int value);
    // Universal time "yyyy-MM-dd HH:mm:ss"; empty when never paid.
    static std::string GetEarnByRewardedTime();
    static void SetEarnByRewardedTime(std::string_view time);

    // Key names, for the owners of those entries and for tests.
    static std::string WinLevelKey(int levelId);
    static std::string PlayedLevelKey(int levelId);
    static std::string SkinCollectedKey(std::string_view prefix, std::string_view skinName);
    static std::string SkinActivedKey(std::string_view prefix, std::string_view skinName);
    static std::string SkinSuggestLevelKey(int levelId);

private:
    template <class Record>
    static Record LoadRecord(std::string_view key, Record fresh, bool& saveFresh);
    static void SaveRecordText(std::string_view key, const std::string& text);
    static void SetAndSave(std::string_view key, int value);
    static void SetAndSave(std::string_view key, std::string_view value);
    static void CheckCoinNum();

    inline static int userLevelMax = 1;
    inline static Engine::KeyValueStore* store = nullptr;
    inline static std::unique_ptr<Engine::KeyValueStore> ownedStore;
    inline static std::function<int()> appOpenAdStartSource;
    inline static std::function<void(int)> levelUnlocker;
};

}  // namespace Halvex::Plink
