/*
 * Forwards every query to the current world's RenderSystem, keeping no state of its own.
 */
#include "engine/render/Screen.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {
RenderSystem& System() { return World::Current().System<RenderSystem>(); }
}  // namespace

int Screen::width() { return System().backend().width(); }
int Screen::height() { return System().backend().height(); }

// Built on each call when unset, so it follows the backend's size.
Rect Screen::safeArea() {
    auto area = System().safeArea();
    return area ? *area : Rect{0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::SetSafeArea(std::optional<Rect> area) { System().SetSafeArea(area); }

// Flips y: at height 1920, y = 100 becomes 1820.
Affine2 Screen::ScreenToPixels() { return {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, static_cast<float>(height())}; }

}  // namespace Engine
