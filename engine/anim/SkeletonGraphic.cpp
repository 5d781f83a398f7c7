/*
 * Scales skeleton units to pixels before the object's own transform applies.
 */
#include "engine/anim/SkeletonGraphic.h"

namespace Engine {

Affine2 SkeletonGraphic::SkeletonToPixels(const RenderContext& context) const {
    return LocalToPixels(context) * Affine2::Scale({pixelsPerUnit, pixelsPerUnit});
}

}  // namespace Engine
