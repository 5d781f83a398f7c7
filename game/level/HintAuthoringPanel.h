#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace Engine

namespace Halvex::Plink {

class HintController;
class HintIconPlus;

// The authoring panel of the hint tool, over the top of the screen: a row
// with one button per cat of the level ("HintButtonCat1", ... in the cat's
// colour: each click adds a marker), a row of actions ("HintButtonGetDemo"
// loads the level's hint as markers, "HintButtonRefresh" redraws the demo
// trails, "HintButtonUndo" removes the newest marker of the last cat used,
// "HintButtonSave" writes the hint file) and a status line ("HintStatus").
// It also drags markers: a press on a marker (not over the panel) picks the
// nearest one within kPickRadius, which then follows the pointer and redraws
// its cat's trail as it moves.
class HintAuthoringPanel final : public Engine::Component {
public:
    static constexpr float kPickRadius = 0.5f;  // world units

    Engine::Weak<HintController> controller;

    // The panel's canvas object "CreateHintPanelUI", built for `controller`.
    static HintAuthoringPanel* Build(HintController& controller);

    // New cat buttons for a level: one per colour, bound to OnCatButtonClicked,
    // also kept in the controller's listButtons.
    void SetCats(const std::vector<Engine::Color>& colors, const std::string& levelName);
    void SetStatus(std::string text);
    const std::string& status() const;

    // The marker being dragged, if any.
    HintIconPlus* dragged() const { return dragged_.Get(); }
    int selectedCat() const { return selectedCat_; }

    void Update() override;

private:
    Engine::Button* AddButton(Engine::Transform& row, const std::string& name, const std::string& label,
                              Engine::Color color, float x, float width);
    HintIconPlus* Pick(Engine::Vec2 world) const;

    Engine::Weak<Engine::GameObject> catRow_;
    Engine::Weak<Engine::Text> status_;
    std::vector<Engine::Weak<Engine::Button>> catButtons_;
    Engine::Weak<HintIconPlus> dragged_;
    Engine::Vec2 grabOffset_;
    Engine::Vec2 lastDragAt_;
    int selectedCat_ = 0;
};

}  // namespace Halvex::Plink
