#include "engine/anim/SkeletonTweens.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/tween/Tw.h"

namespace Engine::Tw {

Tween FadeSkeleton(SkeletonRenderer& skeleton, float alpha, float seconds) {
    // The tween is targeted at the component, so it never outlives `skeleton`.
    SkeletonRenderer* s = &skeleton;
    return FadeAlpha([s] { return s->Skeleton().color; }, [s](Color c) { s->Skeleton().color = c; }, alpha, seconds,
                     s);
}

}  // namespace Engine::Tw
