#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace Engine {

ColliderShape BoxCollider2D::ScaledShape(Vec2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = {offset.x * scale.x, offset.y * scale.y};
    // A mirrored object (negative scale) keeps a box of the same extent.
    shape.halfExtents = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
    return shape;
}

}  // namespace Engine
