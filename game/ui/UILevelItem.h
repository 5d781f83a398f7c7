#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/data/Level.h"

namespace Engine {
class Text;
}  // namespace Engine

namespace Halvex::Plink {

class UILevelsPopup;

// One numbered cell of the levels list. It shows the first state of its
// level that applies: in progress (pulsing), done, skipped (unlocked, not
// won) or locked (no number). A tap starts an unlocked level.
class UILevelItem final : public Engine::Component {
public:
    enum class State { Locked = 0, InProgress = 1, Done = 2, Skipped = 3 };

    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseSeconds = 1.0f;  // one way; the pulse yoyos for ever

    // Editor fields: one object per state, and the number.
    Engine::Weak<Engine::GameObject> lockedComponent;
    Engine::Weak<Engine::GameObject> inProgressComponent;
    Engine::Weak<Engine::GameObject> doneComponent;
    Engine::Weak<Engine::GameObject> skipComponent;
    Engine::Weak<Engine::Text> textLevelNum;
    // Set when the cell is created.
    Engine::Weak<UILevelsPopup> popup;
    // The cell's copy of its catalogue record, renewed by every UpdateDisplay.
    Level levelData;

    void UpdateDisplay(const Level& data);
    void RefreshDisplay();
    // The cell's button: starts the level when it is unlocked; a locked cell ignores the tap.
    void OnLevelSelected();

    State DisplayState() const;
    static State StateOf(const Level& level);
    bool IsPulsing() const { return pulse.IsActive(); }

    void Awake() override;
    void OnDestroy() override;
    std::unique_ptr<Engine::Component> Clone() const override;

private:
    void BindCopiedReferences();
    void ShowOnly(State state);
    void StartPulse();
    void StopPulse();

    Engine::Tween pulse;
    // Paths of the state objects below the original, for copies (see UiPaths).
    std::optional<std::string> lockedPath_, inProgressPath_, donePath_, skipPath_, textPath_;
};

}  // namespace Halvex::Plink
