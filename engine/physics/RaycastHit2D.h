#pragma once

#include "engine/core/Vec2.h"

namespace Engine {

class Collider2D;

// The result of Physics2D::Raycast; false when nothing was hit. The collider
// pointer holds until the end of the frame (destruction is deferred).
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};          // world point where the ray enters the collider
    Vec2 normal{};         // unit surface normal there, facing the ray's origin
    float distance = 0.0f;  // world units from the origin to point
    float fraction = 0.0f;  // distance / the length asked for, in [0, 1]

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace Engine
