/*
 * Describes the skeleton components' fields by name and registers both component types with their
 * field lists. The two share one list, to which SkeletonGraphic adds a field of its own.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/FieldCodec.h"

namespace Engine {

namespace {
// Takes its members from SkeletonRenderer and Renderer, so a field added here reaches both
// components; one that only a single component has belongs at its registration.
std::vector<FieldInfo> SkeletonFields() {
    return {Field("skeletonName", &SkeletonRenderer::skeletonName),
            Field("initialSkinName", &SkeletonRenderer::initialSkinName),
            Field("startingAnimation", &SkeletonRenderer::startingAnimation),
            Field("startingLoop", &SkeletonRenderer::startingLoop),
            Field("timeScale", &SkeletonRenderer::timeScale),
            Field("unscaledTime", &SkeletonRenderer::unscaledTime),
            Field("sortingLayerName", &Renderer::sortingLayerName),
            Field("sortingOrder", &Renderer::sortingOrder)};
}
}  // namespace

void RegisterAnimComponents() {
    RegisterComponent<SkeletonAnimation>("SkeletonAnimation", SkeletonFields());
    std::vector<FieldInfo> graphic = SkeletonFields();
    graphic.push_back(Field("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit));
    RegisterComponent<SkeletonGraphic>("SkeletonGraphic", std::move(graphic));
}

}  // namespace Engine
