#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Affine2.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

// Base of everything the RenderSystem draws. Each frame the renderers of
// active objects are sorted by sorting layer, then order in layer (higher
// draws over lower), then depth (larger z first, i.e. farther from the
// camera), then hierarchy order; a SortingGroup above a renderer makes its
// subtree one unit in that sort.
class Renderer : public Component {
public:
    std::string sortingLayerName{SortingLayers::kDefault};
    int sortingOrder = 0;

    // The layer's value in the current world's registry (its position in the stack).
    int sortingLayerID() const;
    void SetSortingLayerID(int value);

    // Screen-space renderers (UI overlays) draw after all scene renderers, in
    // screen pixels with the origin at the bottom left; groups do not apply.
    virtual bool IsScreenSpace() const { return false; }
    virtual void Draw(RenderContext& context) = 0;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

    // From this object's local space to backend pixels.
    Affine2 LocalToPixels(const RenderContext& context) const;
};

}  // namespace Engine
