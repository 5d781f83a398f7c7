#include "game/ui/UISkeletonGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Halvex::Plink {

Engine::Affine2 UISkeletonGraphic::SkeletonToPixels(const Engine::RenderContext& context) const {
    // Without a canvas the object's world position is taken as screen pixels.
    const Engine::Canvas* canvas = gameObject().GetComponentInParent<Engine::Canvas>();
    const Engine::Affine2 worldToScreen = canvas ? canvas->WorldToScreen() : Engine::Affine2{};
    return context.toPixels() * worldToScreen * Engine::Affine2::FromTransform(transform()) *
           Engine::Affine2::Scale({canvasUnitsPerUnit, canvasUnitsPerUnit});
}

}  // namespace Halvex::Plink
