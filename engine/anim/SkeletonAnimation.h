#pragma once

#include <memory>

#include "engine/anim/SkeletonRenderer.h"

namespace Engine {

// A skeleton in the scene, drawn at its object in world units and sorted
// with the sprites by sorting layer and order.
class SkeletonAnimation final : public SkeletonRenderer {
public:
    SkeletonAnimation() = default;
    std::unique_ptr<Component> Clone() const override { return CloneAs<SkeletonAnimation>(); }
};

}  // namespace Engine
