#include "engine/physics/PolygonCollider2D.h"

namespace Engine {

ColliderShape PolygonCollider2D::ScaledShape(Vec2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    shape.points.reserve(points.size());
    for (Vec2 p : points) shape.points.push_back({(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y});
    return shape;
}

}  // namespace Engine
