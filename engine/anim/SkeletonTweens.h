#pragma once

#include "engine/tween/Tween.h"

namespace Engine {

class SkeletonRenderer;

namespace Tw {

// Fades the alpha of the skeleton's tint to `alpha` over `seconds`; the
// tween dies with the component.
Tween FadeSkeleton(SkeletonRenderer& skeleton, float alpha, float seconds);

}  // namespace Tw
}  // namespace Engine
