#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/data/Level.h"

namespace Halvex::Plink {

// The player's progress through the level catalogue, rebuilt from the level
// record (GameData::levelData), and the current level. The first one created
// becomes `instance` and survives scene changes; a later one destroys itself.
// Its first frame starts a routine that loads the catalogue view 0.4 s later
// (Const::TimeLevelManagerWaitToStart), once the level record is loaded.
class LevelManager final : public Engine::Component {
public:
    inline static Engine::Weak<LevelManager> instance;

    // Test aid: loading marks every level but the last won and all unlocked.
    bool unlockAllLevelForTest = false;

    // The lobby hooks in here: its levels list is refreshed and its level
    // caption updated whenever the current level changes.
    std::function<void()> refreshLevelsPopup;
    std::function<void()> updateLevelCaption;

    const std::vector<Level>& Levels() const { return levels; }
    std::vector<Level>& Levels() { return levels; }
    Level* CurrentLevel() const { return currentLevel; }

    // Rebuilds `levels` from the level record, first bringing the record in
    // line with the catalogue size (saved when it changes).
    void Load();
    // Makes `levelId` current, unlocked and in progress, and saves it as the
    // record's Current. The current index again changes and saves nothing; an
    // index outside the catalogue only clears the old level's flag.
    void UpdateCurrentLevel(int levelId);
    // Unlocks that level if it is locked; the caller saves.
    void UnlockLevel(int levelId);
    // Records a skip of the current level and unlocks the next (GameData).
    void UpdateCurrentLevelSkip();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<LevelManager>(); }

private:
    Engine::Routine WaitToStart();
    bool IsInstance() const { return instance.Get() == this; }

    std::vector<Level> levels;
    Level* currentLevel = nullptr;  // into `levels`, which only Load replaces
};

}  // namespace Halvex::Plink
