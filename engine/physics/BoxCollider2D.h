#pragma once

#include <memory>

#include "engine/physics/Collider2D.h"

namespace Engine {

// An axis-aligned box in the object's local units, turned with the object.
class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};  // full width and height, local units

    ColliderShape ScaledShape(Vec2 scale) const override;
    bool HasScaledShape(const ColliderShape& built, Vec2 scale) const override;
    std::unique_ptr<Component> Clone() const override { return CloneAs<BoxCollider2D>(); }

private:
    Vec2 ScaledHalfExtents(Vec2 scale) const;
};

}  // namespace Engine
