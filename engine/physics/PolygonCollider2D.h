#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine {

// A simple polygon in the object's local units, either winding. A concave
// outline, or one of more than eight points, is split into convex pieces; an
// outline that crosses itself or encloses no area is left out with an error
// on stderr (the collider then touches nothing).
class PolygonCollider2D final : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    ColliderShape ScaledShape(Vec2 scale) const override;
    bool HasScaledShape(const ColliderShape& built, Vec2 scale) const override;
    std::unique_ptr<Component> Clone() const override { return CloneAs<PolygonCollider2D>(); }

private:
    Vec2 ScaledPoint(Vec2 local, Vec2 scale) const;
};

}  // namespace Engine
