#pragma once

#include "engine/core/Color.h"
#include "engine/render/Affine2.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"

namespace Engine {

// What a UI graphic draws with: the backend, the map from the graphic's
// local space (canvas units) to backend pixels, and the alpha of the canvas
// groups above it.
struct UiDrawContext {
    RenderBackend& backend;
    Affine2 toPixels;
    float alpha = 1.0f;
    Mesh& scratch;  // shared by a frame's graphics; clear before use
};

}  // namespace Engine
