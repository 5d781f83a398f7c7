#pragma once

#include <memory>

#include "engine/physics/Collider2D.h"

namespace Engine {

// A circle; a non-uniform scale widens it by the larger of the two factors.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;  // local units

    ColliderShape ScaledShape(Vec2 scale) const override;
    bool HasScaledShape(const ColliderShape& built, Vec2 scale) const override;
    std::unique_ptr<Component> Clone() const override { return CloneAs<CircleCollider2D>(); }

private:
    float ScaledRadius(Vec2 scale) const;
};

}  // namespace Engine
