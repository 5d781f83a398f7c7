/*
 * Builds a circle shape from the offset, radius and object scale, and checks a built shape against
 * the same two helpers without making a new one.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ColliderShape CircleCollider2D::ScaledShape(Vec2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = ScaledCenter(scale);
    shape.radius = ScaledRadius(scale);
    return shape;
}

bool CircleCollider2D::HasScaledShape(const ColliderShape& built, Vec2 scale) const {
    return built.kind == ColliderShape::Kind::Circle && built.center == ScaledCenter(scale) &&
           built.halfExtents == Vec2{} && built.radius == ScaledRadius(scale) && built.points.empty();
}

// Signs are dropped, so mirroring keeps the size: radius 0.5 at scale (-2, 1) gives 1.0.
float CircleCollider2D::ScaledRadius(Vec2 scale) const {
    return std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

}  // namespace Engine
