/*
 * Converts between world units, screen points and backend pixels, using the camera object's
 * position and z rotation and the current screen size. Nothing is cached, so a resize or a move
 * counts from the next call. Enabling and disabling keep RenderSystem's list of cameras current,
 * and main() asks that system for its choice.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace Engine {

namespace {
// Turns counterclockwise with y up: (1, 0) by 90 degrees gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
    int h = pixelHeight();
    // A screen without height counts as square, which avoids a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

float Camera::pixelsPerUnit() const {
    // A zero or negative size would divide by zero or mirror the world; keep a sliver.
    float size = std::max(orthographicSize, 1e-4f);
    // The size is half the visible height, so 5 on a screen 1000 pixels high gives 100 pixels per
    // unit.
    return static_cast<float>(pixelHeight()) / (2.0f * size);
}

// Measures from the screen's center, scales to units, turns by the camera's angle and adds its
// position. At 100 pixels per unit, a point 200 pixels right of center lies 2 units along the
// camera's own x axis.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float ppu = pixelsPerUnit();
    Vec2 offset{(screen.x - static_cast<float>(pixelWidth()) * 0.5f) / ppu,
                (screen.y - static_cast<float>(pixelHeight()) * 0.5f) / ppu};
    Vec3 eye = transform().position();
    Vec2 world = eye.xy() + Rotate(offset, transform().eulerAngles().z);
    return {world.x, world.y, eye.z + screen.z};
}

// Undoes ScreenToWorldPoint in reverse order, so the two must change together.
Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    float ppu = pixelsPerUnit();
    Vec3 eye = transform().position();
    Vec2 offset = Rotate(world.xy() - eye.xy(), -transform().eulerAngles().z);
    return {offset.x * ppu + static_cast<float>(pixelWidth()) * 0.5f,
            offset.y * ppu + static_cast<float>(pixelHeight()) * 0.5f, world.z - eye.z};
}

// The product applies from right to left: move the eye to the origin, undo the camera's turn,
// scale, then shift to the screen's center. It repeats the x and y steps of WorldToScreenPoint as
// one map, and ScreenToPixels then carries the result to backend pixels.
Affine2 Camera::WorldToPixels() const {
    float ppu = pixelsPerUnit();
    Vec3 eye = transform().position();
    Affine2 toScreen = Affine2::Translation({static_cast<float>(pixelWidth()) * 0.5f,
                                             static_cast<float>(pixelHeight()) * 0.5f}) *
                       Affine2::Scale({ppu, ppu}) * Affine2::Rotation(-transform().eulerAngles().z) *
                       Affine2::Translation(-eye.xy());
    return Screen::ScreenToPixels() * toScreen;
}

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().System<RenderSystem>().MainCamera();
}

// RenderSystem receives a plain pointer, which OnDisable must withdraw.
void Camera::OnEnable() { World::Current().System<RenderSystem>().AddCamera(this); }
void Camera::OnDisable() { World::Current().System<RenderSystem>().RemoveCamera(this); }

}  // namespace Engine
