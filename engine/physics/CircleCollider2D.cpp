#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ColliderShape CircleCollider2D::ScaledShape(Vec2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = {offset.x * scale.x, offset.y * scale.y};
    shape.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

}  // namespace Engine
