#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/level/HintData.h"
#include "game/level/HintLevel.h"

namespace Halvex::Plink {

// The hint system of the gameplay scene. This first version loads the hint
// data and keeps the hint state that level play reads and changes (shown,
// tutorial, hand); it draws no paw marks and no hand yet. Each change is
// written to the trace as a "state" entry ({"hint": "Show"}).
class HintController final : public Engine::Component {
public:
    inline static Engine::Weak<HintController> instance;

    std::string path = "Json/hintdata";
    HintData hintData;
    std::optional<HintLevel> currentHintLevel;
    // Template name of the level being played; set before GameOn.
    std::string levelName;

    bool isShowing = false;
    bool hintAvailable = false;
    bool showHandAnim = false;
    bool suggestHint = false;
    bool isInitialized = false;
    bool isHintTutorial = false;

    void Awake() override;
    void OnDestroy() override;

    // Reads the hint data resource; missing, empty or unreadable data leaves
    // no hints (an unreadable file is reported on stderr).
    void Load();
    // Per level start: finds the level's hint by `levelName`.
    void GameOn();
    void Show();
    void Hide();
    void HideHandAnim();
    void ForceStopSuggest();
    // Waits for GameOn, then shows the hint with the hand (tutorial levels).
    Engine::Routine WaitToShowHintOnStartLevel();

private:
    void Note(const char* what);
};

}  // namespace Halvex::Plink
