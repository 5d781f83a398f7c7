#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/ui/UiEvent.h"
#include "engine/core/EnumNames.h"

namespace Engine {

class Graphic;

// A tappable control. A tap is a press and a release on the same button
// (through the EventSystem); it clicks only while the button is
// interactable, active and enabled and the canvas groups above it let it.
// The target graphic (its own graphic unless set) shows the state.
class Button final : public Component {
public:
    // Numbers as templates store them.
    enum class Transition { None = 0, ColorTint = 1, Scale = 2 };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Weak<Graphic> targetGraphic;  // none: the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;  // Scale transition: the target's scale while pressed, times its own

    UiEvent onClick;

    // Interactable here and in every canvas group above, and active and enabled.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // The graphic the transition drives; null when there is none.
    Graphic* graphic() const;

    // Clicks as a tap would: nothing unless interactable.
    bool Click();

    // The EventSystem's press and release.
    void SetPressed(bool pressed);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override;

private:
    void ApplyTransition();

    bool pressed_ = false;
    std::optional<Vec3> restScale_;     // the target's scale before a Scale press
    std::optional<std::string> targetPath_;  // targetGraphic below the original, for clones
};

}  // namespace Engine

template <>
struct Engine::EnumNames<Engine::Button::Transition> {
    static constexpr EnumName<Engine::Button::Transition> values[] = {
        {Engine::Button::Transition::None, "None"},
        {Engine::Button::Transition::ColorTint, "ColorTint"},
        {Engine::Button::Transition::Scale, "Scale"},
    };
};
