/*
 * Resolves the group's layer by name at each call, as a renderer does.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

int SortingGroup::sortingLayerID() const {
    return World::Current().System<RenderSystem>().sortingLayers().ValueOrDefault(sortingLayerName);
}

}  // namespace Engine
