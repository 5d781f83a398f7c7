#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/physics/ColliderShape.h"

namespace Engine {

class GameObject;
class Physics2D;

// Base of the 2D colliders. While active and enabled a collider has a body in
// its world's Physics2D that follows the object's Transform (position, z
// angle, lossy scale) at every fixed step and before every query.
//
// Trigger hooks (OnTriggerEnter2D, OnTriggerStay2D) go to every component of
// both objects of a touching pair when at least one of the two colliders is a
// trigger; see Physics2D for the rules and their order.
class Collider2D : public Component {
public:
    Collider2D();
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    // Editor fields; changes take effect at the next fixed step or query.
    bool isTrigger = false;
    Vec2 offset{};  // centre of the shape in the object's local units

    GameObject* attachedGameObject() const { return &gameObject(); }
    // Creation order, unique within the process: queries report in this order.
    uint64_t creationIndex() const { return creationIndex_; }

    // The shape in body units for an object of lossy scale `scale`.
    virtual ColliderShape ScaledShape(Vec2 scale) const = 0;
    // ScaledShape(scale) == built, without making the shape: every fixed step
    // asks this of every body, and the answer is nearly always yes.
    virtual bool HasScaledShape(const ColliderShape& built, Vec2 scale) const { return ScaledShape(scale) == built; }

    void OnEnable() final;
    void OnDisable() final;

    // Physics2D internals: the world forgets us when it goes first.
    void DetachFromPhysics() { physics_ = nullptr; }

protected:
    Vec2 ScaledCenter(Vec2 scale) const { return {offset.x * scale.x, offset.y * scale.y}; }

private:
    uint64_t creationIndex_;
    Physics2D* physics_ = nullptr;  // where our body lives while we are enabled
};

}  // namespace Engine
