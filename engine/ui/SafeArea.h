#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class RectTransform;

// Fits a panel to the part of the screen clear of notches and rounded
// corners: its anchors become the screen's safe area as fractions of the
// screen. Applied once, when the component wakes.
class SafeArea final : public Component {
public:
    Weak<RectTransform> Panel;  // none: this object's rectangle

    // Applies the screen's current safe area now.
    void Refresh();

    void Awake() override;
    std::unique_ptr<Component> Clone() const override;

private:
    std::optional<std::string> panelPath_;  // for clones, see UiPaths
};

}  // namespace Engine
