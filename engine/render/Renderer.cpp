/*
 * Looks the layer up by name in the current world's registry on each call, so a renderer keeps its
 * layer when the stack is reordered.
 */
#include "engine/render/Renderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

int Renderer::sortingLayerID() const {
    return World::Current().System<RenderSystem>().sortingLayers().ValueOrDefault(sortingLayerName);
}

void Renderer::SetSortingLayerID(int value) {
    std::string_view name = World::Current().System<RenderSystem>().sortingLayers().NameOf(value);
    // An unknown value falls back to Default.
    sortingLayerName = name.empty() ? std::string(SortingLayers::kDefault) : std::string(name);
}

Affine2 Renderer::LocalToPixels(const RenderContext& context) const {
    return context.toPixels() * Affine2::FromTransform(transform());
}

}  // namespace Engine
