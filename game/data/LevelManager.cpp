/*
 * Builds the list of levels from the saved level record and keeps the two in step as the player
 * moves on. Awake claims the instance and gives GameData a function that unlocks levels here;
 * Start then waits before Load fills the list. Until Load has run the list is empty, so
 * UpdateCurrentLevel and UnlockLevel find no level and change nothing.
 */
#include "game/data/LevelManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "game/core/Const.h"
#include "game/data/GameConfigManager.h"
#include "game/data/GameData.h"

namespace Halvex::Plink {

namespace {

int CatalogueCount() {
    const GameConfigManager* config = GameConfigManager::Instance.Get();
    return config ? std::max(0, config->GameConfig().levelCount) : GameConfig{}.levelCount;
}

// Looks the manager up at each call, so the function GameData holds stays valid after the manager
// is destroyed; it then does nothing.
void UnlockOnInstance(int levelId) {
    if (LevelManager* manager = LevelManager::instance.Get()) manager->UnlockLevel(levelId);
}

}  // namespace

void LevelManager::Awake() {
    if (instance && !IsInstance()) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    Engine::GameObject::DontDestroyOnLoad(&gameObject());
    GameData::SetLevelUnlocker(&UnlockOnInstance);
}

void LevelManager::Start() {
    if (IsInstance()) StartRoutine(WaitToStart());
}

void LevelManager::OnDestroy() {
    if (IsInstance()) instance.Reset();
}

Engine::Routine LevelManager::WaitToStart() {
    co_await Engine::Wait{Const::TimeLevelManagerWaitToStart};
    Load();
}

void LevelManager::Load() {
    // Points into the list, so it is dropped before the list is cleared. Load itself makes no
    // level current.
    currentLevel = nullptr;
    levels.clear();
    const int count = CatalogueCount();
    LevelData& record = GameData::levelData;

    if (unlockAllLevelForTest) {
        record.LastWin = count - 2;
        record.LastProcessing = count - 1;
        GameData::SaveLevelData();
    }
    if (count != record.Count) {
        // A shorter catalogue must not leave the player on a level that is
        // gone; LastProcessing stays, so a longer one later reopens them.
        record.Current = std::max(0, std::min(record.Current, count - 1));
        // With a catalogue cut from 50 levels to 30, a LastWin of 40 and a Current of 45 both
        // become 29.
        record.LastWin = std::min(record.LastWin, count - 1);
        record.Count = count;
        GameData::SaveLevelData();
    }

    levels.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Level level;
        level.id = i;
        // With LastWin 4 and skips ";3;", levels 0, 1, 2 and 4 are passed and level 3 is not.
        if (i <= record.LastWin) level.passed = !record.ContainsLevelSkip(i);
        if (i <= record.LastProcessing) level.unlocked = true;
        levels.push_back(level);
    }
}

void LevelManager::UpdateCurrentLevel(int levelId) {
    if (currentLevel) {
        if (currentLevel->id == levelId) return;
        currentLevel->inProgress = false;
    }
    const auto found = std::find_if(levels.begin(), levels.end(), [levelId](const Level& l) { return l.id == levelId; });
    if (found == levels.end()) return;

    currentLevel = &*found;
    currentLevel->inProgress = true;
    currentLevel->unlocked = true;
    // Runs while the record still holds the old Current, so this hook must read the list; the
    // caption hook runs after the save.
    if (refreshLevelsPopup) refreshLevelsPopup();
    GameData::levelData.Current = levelId;
    GameData::SaveLevelData();
    if (updateLevelCaption) updateLevelCaption();
}

void LevelManager::UnlockLevel(int levelId) {
    const auto found = std::find_if(levels.begin(), levels.end(),
                                    [levelId](const Level& l) { return l.id == levelId && !l.unlocked; });
    if (found != levels.end()) found->unlocked = true;
}

void LevelManager::UpdateCurrentLevelSkip() { GameData::UpdateCurrentLevelSkip(); }

}  // namespace Halvex::Plink
