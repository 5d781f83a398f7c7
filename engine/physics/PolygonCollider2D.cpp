/*
 * Bakes the offset and the object's scale into the outline when a shape is built, and checks a
 * built shape against the same arithmetic without allocating a new one.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace Engine {

ColliderShape PolygonCollider2D::ScaledShape(Vec2 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    shape.points.reserve(points.size());
    for (Vec2 p : points) shape.points.push_back(ScaledPoint(p, scale));
    return shape;
}

bool PolygonCollider2D::HasScaledShape(const ColliderShape& built, Vec2 scale) const {
    if (built.kind != ColliderShape::Kind::Polygon || built.center != Vec2{} || built.halfExtents != Vec2{} ||
        built.radius != 0.0f || built.points.size() != points.size()) {
        return false;
    }
    for (size_t i = 0; i < points.size(); ++i) {
        // Exact equality works because both sides come from ScaledPoint.
        if (!(built.points[i] == ScaledPoint(points[i], scale))) return false;
    }
    return true;
}

Vec2 PolygonCollider2D::ScaledPoint(Vec2 p, Vec2 scale) const {
    // The offset is scaled too: 0.5 with offset 1 and scale 2 gives 3.
    return {(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y};
}

}  // namespace Engine
