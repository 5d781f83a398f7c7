#pragma once

#include <optional>

#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace Engine {

// The game's screen in the current world: the size of the render backend
// (the reference resolution, 1080 × 1920 unless a backend says otherwise)
// and the safe area, both in pixels with the origin at the bottom left.
class Screen final {
public:
    static int width();
    static int height();
    // The part of the screen clear of notches and rounded corners: the whole
    // screen on the desktop unless set.
    static Rect safeArea();
    // nullopt: back to the whole screen.
    static void SetSafeArea(std::optional<Rect> area);
    // Screen pixels (bottom-left origin) to backend pixels (top-left origin).
    static Affine2 ScreenToPixels();
};

}  // namespace Engine
