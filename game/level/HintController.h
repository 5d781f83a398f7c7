#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Sequence.h"
#include "game/level/HintData.h"
#include "game/level/HintLevel.h"
#include "game/level/HintPosition.h"

namespace Engine {
class Animator;
class Button;
class GameObject;
class LineRenderer;
class Sprite;
class Transform;
}  // namespace Engine

namespace Halvex::Plink {

class HintAuthoringPanel;
class HintIconPlus;
class ItemCat;
class LevelController;

// The hint system of the gameplay scene; it outlives levels. A hint is a
// trail of paw marks per cat, in the cat's hint colour, from the hint data
// file. On the tutorial levels it shows by itself with a hand tracing each
// trail until the first touch; elsewhere the hint button is nudged (a scale
// punch, see UseHintButton) after 10 s of play and every 16 s after, until a
// hint is shown or the cats run.
// The marks and hands are this object's children, so it removes them itself.
//
// Run as the authoring tool (Utils::IsEditor) it also shows a panel: one
// button per cat adds a marker that the designer drags; the markers of each
// cat, after the cat itself, make her trail, saved into the hint file.
//
// Templates left unset get built-in ones: paw tiles and hands drawn as
// vector shapes, markers, the authoring panel. Each change of what is shown
// is a "state" entry of the trace: {"hint": "Show"}, "Hide", "HideHandAnim",
// "PlayAnimHand", "Nudge".
class HintController final : public Engine::Component {
public:
    inline static Engine::Weak<HintController> instance;

    static constexpr float kTimeSuggestRepeat = 16.0f;  // seconds between nudges after the first
    static constexpr float kHandDelay = 0.5f;           // from Show to the hands
    static constexpr float kHandOffset = 0.3f;          // the hand stands (+0.3, −0.3) off the point
    static constexpr int kOrderBehindLevel = -5;        // the shown hint lies under the level's pieces
    static constexpr int kOrderDemo = 15;               // authoring trails are drawn over them
    static constexpr const char* kHintButtonName = "ButtonHint";  // the in-game hint button of the screen
    static constexpr float kNudgeScale = 0.18f;   // the nudge's punch: scale added at its peak
    static constexpr float kNudgeSeconds = 0.6f;  // the punch's length

    // Editor fields.
    Engine::Weak<Engine::GameObject> hintIconPlusGO;  // authoring marker template (HintIconPlus)
    Engine::Weak<Engine::GameObject> createHintPanelUI;
    Engine::Weak<Engine::GameObject> createHintParent;
    std::vector<Engine::Weak<Engine::Button>> listButtons;  // one per cat, while authoring
    std::vector<Engine::Weak<Engine::GameObject>> listHandAnim;  // hand k traces trail k
    Engine::Weak<Engine::GameObject> lineHintGO;  // a LineRenderer trail template
    Engine::Weak<Engine::GameObject> footHintGO;  // a tiled paw-mark SpriteRenderer template
    Engine::Weak<Engine::Animator> hintAnimator;  // the hint button's: triggers "Idle" and "Hint"
    Engine::Vec2 footSize{0.6f, 0.8f};            // width and length of one paw tile, world units

    // Run-time state.
    HintData hintData;
    std::optional<HintLevel> currentHintLevel;  // only trails that name a cat of the level
    std::vector<Engine::Color> listLineColors;  // per cat of the level
    std::vector<Engine::Weak<ItemCat>> listItemCats;
    std::vector<std::vector<Engine::Weak<HintIconPlus>>> listHintIcon;  // authoring markers per cat
    std::vector<std::vector<Engine::Weak<Engine::GameObject>>> listHintDemoFoot;  // authoring trails per cat
    std::string path = "Json/hintdata";
    std::string pathEditor;  // the hint file in the content folder, where authoring saves
    std::string levelName;   // template name of the level being played
    std::vector<Engine::Weak<Engine::GameObject>> listHintSpriteGO;  // paw strips of the shown hint
    bool isShowing = false;
    bool hintAvailable = false;
    bool showHandAnim = false;
    bool suggestHint = false;
    bool isDemoCreated = true;
    bool isInitialized = false;
    bool isHintTutorial = false;
    float timeCounter = 0.0f;  // nudge timer, seconds of play; carries over between levels
    float timeSuggestSleep = 10.0f;
    std::vector<Engine::Sequence> listSeq;  // the hands' endless sequences
    Engine::Weak<LevelController> levelController;

    bool IsShowing() const { return isShowing; }
    bool IsHintTutorial() const { return isHintTutorial; }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Reads the hint data resource at `path`; a missing, empty or malformed
    // file leaves no hints (malformed: a message on stderr).
    void Load();
    // Per level start, after the level's own GameOn: finds the level's hint
    // and cats, clears what the previous level left.
    void GameOn();
    // Shows the current level's hint (replacing one shown); the hands follow
    // 0.5 s later when wanted. Nothing without a hint for the level.
    void Show();
    void Hide();
    // Waits until this level's GameOn has run, then shows the hint with the hands.
    Engine::Routine WaitToShowHintOnStartLevel();
    void ShowHintOnStartLevel();
    void ForceStopSuggest();
    // Nudges `button` from now on: gives it the nudge animator (a scale punch
    // on "Hint", back at rest on "Idle") when it has no animator of its own.
    void UseHintButton(Engine::GameObject& button);
    void HideHandAnim();
    void HideHandAnimOnly();
    void PlayAnimHand();

    // A paw strip from one point to the next, under `parent` (this object
    // when null): a whole number of tiles, centred between the points, its
    // up axis along the segment. Null when the cat index names no cat or
    // the tile has no length.
    Engine::GameObject* InstantiateLineFoot(int itemIndex, HintPosition fromPos, HintPosition toPos,
                                            Engine::Transform* parent = nullptr);
    // The same trail as a two-point line.
    Engine::LineRenderer* InstantiateLine(int itemIndex, HintPosition fromPos, HintPosition toPos);

    // Authoring.
    void OnCatButtonClicked(int itemIndex);
    void OnGetHintDemoClicked();
    void OnRefreshDemoAllClicked();
    // A marker went away: drops it (and any other dead one) from the cat's markers.
    void OnRemoveHintIcon(int itemIndex, int iconIndex);
    // Removes the newest marker of the cat; nothing when she has none.
    void RemoveLastHintIcon(int itemIndex);
    void AddNewDemoLineForItem(int itemIndex);
    void RefreshDemoLineForItem(int itemIndex);
    void RefreshListIconAndDemoLine();
    // Puts the authored trails (each cat, then her markers) into the hint
    // data and into the hint file at `pathEditor`, replacing only this
    // level's entry. False, with the reason on stderr and in lastSaveError,
    // when the file cannot be written.
    bool Save();
    void SaveAndClear();
    void ClearDemo(bool destroyOnStartLevel);
    // The hint this level would save now.
    HintLevel AuthoredHint() const;
    std::string lastSaveError;

    HintAuthoringPanel* panel() const { return panel_.Get(); }

private:
    static void Note(const char* what);
    void EnsureTemplates();
    void EnsureEditorObjects();
    Engine::GameObject* PawTemplate();
    Engine::GameObject* MarkerTemplate();
    Engine::Transform* AuthoringParent();
    LevelController* FindLevelController() const;
    bool ValidItem(int itemIndex) const;
    Engine::Vec2 CatPosition(int itemIndex) const;
    Engine::GameObject* NewMarker(int itemIndex, Engine::Vec2 at);
    void StopHands();
    void SetAnimatorTrigger(const char* trigger);
    void ShowSuggest();

    Engine::RoutineHandle pendingHands_;  // PlayAnimHand, 0.5 s after Show
    std::shared_ptr<const Engine::Sprite> pawSprite_;  // of the built-in paw template
    Engine::Vec2 pawSpriteSize_;
    bool builtInPaw_ = false;
    Engine::Weak<HintAuthoringPanel> panel_;
};

}  // namespace Halvex::Plink
