#pragma once

#include <vector>

#include "engine/core/Vec2.h"

namespace Engine {

// What a collider asks the physics world to build, in body units: the
// collider's offset and its object's lossy scale already applied, so two
// equal shapes need no rebuild. Rotation and position belong to the body.
struct ColliderShape {
    enum class Kind { None, Box, Circle, Polygon };

    Kind kind = Kind::None;
    Vec2 center{};             // Box and Circle
    Vec2 halfExtents{};        // Box, both positive
    float radius = 0.0f;       // Circle
    std::vector<Vec2> points;  // Polygon outline, in order, either winding

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace Engine
