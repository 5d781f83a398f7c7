#pragma once

#include <memory>

#include "engine/anim/SkeletonRenderer.h"

namespace Halvex::Plink {

// A skeleton drawn in the space of the canvas above it, so it moves with the
// UI it sits in: world units under a camera canvas (where UI and level
// objects can fly to each other), pixels under an overlay one. It sorts with
// the canvases by sorting layer and order. One skeleton unit spans
// `canvasUnitsPerUnit` canvas units times the object's scale.
class UISkeletonGraphic final : public Engine::SkeletonRenderer {
public:
    float canvasUnitsPerUnit = 100.0f;

    UISkeletonGraphic() = default;
    bool IsScreenSpace() const override { return true; }
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<UISkeletonGraphic>(); }

protected:
    Engine::Affine2 SkeletonToPixels(const Engine::RenderContext& context) const override;
};

}  // namespace Halvex::Plink
