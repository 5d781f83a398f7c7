/*
 * Ties a collider's enabled time to its registration with the current world's Physics2D; a
 * non-null physics_ means registered, which makes repeated enables or disables harmless.
 */
#include "engine/physics/Collider2D.h"

#include <atomic>

#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"

namespace Engine {

namespace {
// An id source, not state: it only orders colliders.
std::atomic<uint64_t> gNextCreationIndex{1};
}  // namespace

Collider2D::Collider2D() : creationIndex_(gNextCreationIndex++) {}

// The copy takes its own index, since Physics2D finds bodies by it, and starts unregistered.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger(other.isTrigger), offset(other.offset), creationIndex_(gNextCreationIndex++) {}

Collider2D::~Collider2D() {
    if (physics_) physics_->Unregister(*this);
}

void Collider2D::OnEnable() {
    if (physics_) return;
    physics_ = &World::Current().System<Physics2D>();
    physics_->Register(*this);
}

// physics_ is cleared first, so the collider already counts as unregistered while Unregister runs.
void Collider2D::OnDisable() {
    if (!physics_) return;
    Physics2D* physics = physics_;
    physics_ = nullptr;
    physics->Unregister(*this);
}

}  // namespace Engine
