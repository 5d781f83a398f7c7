/*
 * Turns the local size, offset and object scale into a box shape, and tests a built shape against
 * the same helper results.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace Engine {

ColliderShape BoxCollider2D::ScaledShape(Vec2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = ScaledCenter(scale);
    shape.halfExtents = ScaledHalfExtents(scale);
    return shape;
}

// Exact float equality works because both sides come from the same helpers; radius and points must
// still hold their defaults.
bool BoxCollider2D::HasScaledShape(const ColliderShape& built, Vec2 scale) const {
    return built.kind == ColliderShape::Kind::Box && built.center == ScaledCenter(scale) &&
           built.halfExtents == ScaledHalfExtents(scale) && built.radius == 0.0f && built.points.empty();
}

// Size (2, 1) at scale (-3, 2) gives half extents (3, 1).
Vec2 BoxCollider2D::ScaledHalfExtents(Vec2 scale) const {
    // A mirrored object (negative scale) keeps a box of the same extent.
    return {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
}

}  // namespace Engine
