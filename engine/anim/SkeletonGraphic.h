#pragma once

#include <memory>

#include "engine/anim/SkeletonRenderer.h"

namespace Engine {

// A skeleton on the screen, over the scene: its object's position is in
// screen pixels (origin bottom left) and one skeleton unit spans
// `pixelsPerUnit` pixels times the object's scale.
class SkeletonGraphic final : public SkeletonRenderer {
public:
    float pixelsPerUnit = 100.0f;

    SkeletonGraphic() = default;
    bool IsScreenSpace() const override { return true; }
    std::unique_ptr<Component> Clone() const override { return CloneAs<SkeletonGraphic>(); }

protected:
    Affine2 SkeletonToPixels(const RenderContext& context) const override;
};

}  // namespace Engine
