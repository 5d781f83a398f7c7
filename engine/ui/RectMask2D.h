#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Engine {

// Clips the graphics below its object to its rectangle (the screen-aligned
// bounds of it, as the backend clips by rectangle), and taps outside it do
// not reach them: the viewport of a scroll view.
class RectMask2D final : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return CloneAs<RectMask2D>(); }
};

}  // namespace Engine
