#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "engine/render/Affine2.h"

namespace Engine {

// An orthographic 2D camera looking down +z at its object's x, y (z
// rotation turns the view). Screen points are pixels of the game's screen
// (Screen::width() × Screen::height()) with the origin at the BOTTOM-LEFT
// corner and y up, as the engine it mirrors; z carries the distance in
// front of the camera. Backend pixels (top-left origin) appear only in
// WorldToPixels.
class Camera final : public Component {
public:
    float orthographicSize = 5.0f;  // half the visible height, world units
    Color backgroundColor{0.94f, 0.91f, 0.84f, 1.0f};

    bool orthographic() const { return true; }
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;  // width / height
    float pixelsPerUnit() const;
    float halfWidth() const { return orthographicSize * aspect(); }

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World units to backend pixels (origin top left, y down).
    Affine2 WorldToPixels() const;

    // The enabled camera tagged "MainCamera", else the first enabled one; null if none.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs<Camera>(); }
};

}  // namespace Engine
