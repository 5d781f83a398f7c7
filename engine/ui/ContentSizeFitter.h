#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"

namespace Engine {

// Sizes its own rectangle to what the GridLayoutGroup on the same object
// needs, so the content of a scroll view grows with its cells.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    // Applies the fit now (the canvas does it before every draw and tap).
    void SetLayout();

    std::unique_ptr<Component> Clone() const override { return CloneAs<ContentSizeFitter>(); }
};

}  // namespace Engine

template <>
struct Engine::EnumNames<Engine::ContentSizeFitter::FitMode> {
    static constexpr EnumName<Engine::ContentSizeFitter::FitMode> values[] = {
        {Engine::ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
        {Engine::ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"},
    };
};
