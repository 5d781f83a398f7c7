#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit2D.h"

class b2Body;
class b2Contact;
class b2World;

namespace Engine {

class Collider2D;
class Component;
class World;

// The 2D physics of one world (World::Current().System<Physics2D>()): a
// Box2D world without gravity in which every enabled collider is a body of
// sensor fixtures. Box2D only pairs bodies when one of them is dynamic, so
// every body is dynamic (never turning, never falling) and is placed with
// SetTransform: any two colliders can touch, whichever of them the game
// moves. Box2D never puts a body to sleep by itself; we keep the bodies that
// did not move since the last step asleep, so only pairs with a moved body
// are tested again, and wake every body we move (a sleeping body's contacts
// are frozen).
//
// Once per fixed step (AfterFixedUpdate): bodies follow their Transforms,
// Box2D tests their contacts (the contact half of a Box2D step: there is
// nothing to solve), then the trigger hooks run. Contacts are only collected
// during the test and handed out after it, since Box2D aborts when bodies
// change inside its callbacks.
//
// Trigger hooks, per touching pair of colliders (A, B):
// - only when A or B is a trigger, and never between colliders of the same
//   object or of an object and its descendants (they move as one);
// - OnTriggerEnter2D in the step the touch begins, OnTriggerStay2D in every
//   later step while it lasts (not in the step of the Enter);
// - to every component of A's object with B, then of B's object with A
//   (disabled components too); pairs in ascending creation order of
//   (lower, higher) collider;
// - a pair ends at once, with no late hook, when either collider is disabled,
//   deactivated (itself, its object or a parent) or destroyed, including by a
//   hook of the same delivery; objects waiting for a deferred Destroy get no
//   more hooks. Touching again (or re-activation) gives a new Enter.
// Boxes count as touching within Box2D's skin of about 0.02 world units.
class Physics2D final : public WorldSystem {
public:
    using ColliderFilter = std::function<bool(const Collider2D&)>;
    // Longer rays are cut to this length (world units); Box2D needs finite ones.
    static constexpr float kMaxRayDistance = 1.0e5f;

    Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D() override;

    void AfterFixedUpdate(World& world) override;

    // Every active collider containing the point (edges included), in
    // ascending creation order: the oldest collider is reported first.
    std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint);
    Collider2D* OverlapPoint(Vec2 worldPoint);
    // The nearest collider the ray enters within `distance` world units, sensors
    // included; equal distances go to the older collider. A collider containing
    // the origin is not hit. Colliders the filter refuses are passed through. A
    // zero or non-finite direction or distance hits nothing.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, const ColliderFilter& filter = {});
    // Only colliders whose object carries `tag`.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, std::string_view tag);

    size_t bodyCount() const { return bodies_.size(); }
    // Pairs touching after the last step (for tests and diagnostics).
    size_t touchingPairCount() const;

    // Collider2D internals: a body exists exactly while its collider is enabled.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

private:
    struct Body {
        uint64_t index = 0;  // the collider's creation index
        Collider2D* collider = nullptr;
        b2Body* body = nullptr;
        ColliderShape shape;  // what the fixtures were built from
        Vec2 position{};
        float angle = 0.0f;  // radians
        bool moved = true;   // placed or rebuilt since the last step: awake in the next
        // The object's world placement as last read, and the transform stamp it was read at.
        uint64_t poseStamp = UINT64_MAX;
        Vec3 worldPosition{};
        float worldDegrees = 0.0f;
        Vec3 worldScale{};
        bool reportedBadPose = false;
        bool reportedBadShape = false;
    };
    struct Pair {
        Weak<Collider2D> a;  // the older collider
        Weak<Collider2D> b;
        int contacts = 0;  // Box2D contacts (one per fixture pair) touching now
        bool entered = false;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    // Moves on with whatever may end a live pair: its contacts, a collider
    // switched off or re-parented, an object sent to be destroyed.
    struct LiveStamp {
        uint64_t pairs = 0;
        uint64_t hierarchy = 0;
        uint64_t destroys = 0;
        bool operator==(const LiveStamp&) const = default;
    };
    class Listener;

    void Step();
    void CollideContacts();
    std::vector<Body>::iterator BodyAt(uint64_t index);  // where a body of that index is or would go
    void SyncAll();
    void Sync(Body& entry);
    void Rebuild(Body& entry, ColliderShape shape);
    void BuildFixtures(Body& entry);
    void OnBeginContact(b2Contact* contact);
    void OnEndContact(b2Contact* contact);
    void DeliverContacts();
    void Deliver(const PairKey& key, bool enter);
    std::vector<std::pair<PairKey, Pair>>::iterator PairAt(const PairKey& key);  // where it is or would go
    Pair* FindPair(const PairKey& key);
    Pair* LivePair(const PairKey& key);
    Pair* Live(Pair& pair);
    LiveStamp Stamp() const;

    std::unique_ptr<Listener> listener_;  // declared before world_: outlives it
    std::unique_ptr<b2World> world_;
    // By creation index, the order of queries; a vector, since a step walks it
    // twice and a body comes or goes only when a collider is switched on or off.
    std::vector<Body> bodies_;
    // Touching pairs by key, ascending: the order hooks go out in. A handful
    // at a time, looked up and walked every step, so a sorted vector.
    std::vector<std::pair<PairKey, Pair>> pairs_;
    uint64_t pairChanges_ = 0;  // a contact began or ended, or a pair went
    bool rebuilding_ = false;  // fixtures are being replaced: their ends are not real
    std::vector<PairKey> contactKeys_;  // storage lent to DeliverContacts
    // Reused snapshots of Deliver, one per nesting level.
    std::vector<std::vector<Weak<Component>>> deliverTargets_;
    size_t deliverDepth_ = 0;
};

}  // namespace Engine
