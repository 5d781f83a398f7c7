#pragma once

#include "engine/core/Vec2.h"

namespace Engine {

// Where SDL's pointer coordinates land in the game screen (pixels of the
// logical frame, origin bottom-left). The renderer owns letterboxing, so it
// hands this in. Defaults fit a renderer with SDL_RenderSetLogicalSize(1080,
// 1920): SDL then reports the mouse already in logical pixels (top-left
// origin) and fingers as 0..1 of the letterboxed viewport.
struct SdlScreenMapping {
    float screenWidth = 1080.0f;
    float screenHeight = 1920.0f;
    // Mouse event pixels to logical pixels, (p - offset) * scale; identity when
    // SDL already applied a logical size.
    Vec2 mouseOffset{0.0f, 0.0f};
    Vec2 mouseScale{1.0f, 1.0f};

    Vec2 MouseToScreen(float x, float y) const {
        Vec2 logical{(x - mouseOffset.x) * mouseScale.x, (y - mouseOffset.y) * mouseScale.y};
        return {logical.x, screenHeight - logical.y};
    }
    Vec2 FingerToScreen(float normalizedX, float normalizedY) const {
        return {normalizedX * screenWidth, screenHeight - normalizedY * screenHeight};
    }
};

}  // namespace Engine
