#pragma once

#include "engine/render/Affine2.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

// What a renderer draws with: the backend and the map from its space
// (world units for scene renderers, screen pixels from the bottom left for
// screen-space ones) to backend pixels.
class RenderContext final {
public:
    RenderContext(RenderBackend& backend, const Affine2& toPixels, float pixelsPerUnit, Mesh& scratch)
        : backend_(backend), toPixels_(toPixels), pixelsPerUnit_(pixelsPerUnit), scratch_(scratch) {}

    RenderBackend& backend() const { return backend_; }
    const Affine2& toPixels() const { return toPixels_; }
    // Backend pixels per unit of the renderer's space.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // A mesh shared by the renderers of a frame; clear it before use.
    Mesh& scratch() const { return scratch_; }

private:
    RenderBackend& backend_;
    Affine2 toPixels_;
    float pixelsPerUnit_;
    Mesh& scratch_;
};

}  // namespace Engine
