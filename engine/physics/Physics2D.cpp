#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConvexSplitter.h"

namespace Engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Boxes and circles thinner than this (world units) touch nothing; a scale
// tween starting at zero passes through here.
constexpr float kMinExtent = 1.0e-4f;
constexpr float kPointQueryHalfSize = 1.0e-3f;

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// True while a deferred Destroy of the object or a parent waits for the frame end.
bool DestroyPending(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().IsDestroyPending()) return true;
    }
    return false;
}

bool Reportable(const Collider2D& c) {
    return c.isActiveAndEnabled() && !c.IsDestroyed() && !DestroyPending(c.gameObject());
}

// Colliders of one object, or of an object and its descendants, move as one
// body in the engine we mirror: they never trigger each other.
bool Related(const Collider2D& a, const Collider2D& b) {
    return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
}

bool WantsHooks(const Collider2D& a, const Collider2D& b) { return (a.isTrigger || b.isTrigger) && !Related(a, b); }

bool ContainsPoint(const b2Body& body, b2Vec2 point) {
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->TestPoint(point)) return true;
    }
    return false;
}

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, std::vector<Collider2D*>& found) : point_(point), found_(found) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->TestPoint(point_)) found_.push_back(ColliderOf(fixture));
        return true;
    }

private:
    b2Vec2 point_;
    std::vector<Collider2D*>& found_;
};

class ClosestRay final : public b2RayCastCallback {
public:
    ClosestRay(b2Vec2 origin, const Physics2D::ColliderFilter& filter) : origin_(origin), filter_(filter) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(fixture);
        // A split polygon's inner edges would be hit from inside: a collider
        // holding the origin is skipped as a whole, as convex ones are by Box2D.
        if (!Reportable(*c) || (filter_ && !filter_(*c)) || ContainsPoint(*fixture->GetBody(), origin_)) return -1.0f;
        bool closer = !best_ || fraction < fraction_ ||
                      (fraction == fraction_ && c->creationIndex() < best_->creationIndex());
        if (closer) {
            best_ = c;
            point_ = point;
            normal_ = normal;
            fraction_ = fraction;
        }
        return fraction;
    }

    Collider2D* best_ = nullptr;
    b2Vec2 point_{0.0f, 0.0f};
    b2Vec2 normal_{0.0f, 0.0f};
    float fraction_ = 1.0f;

private:
    b2Vec2 origin_;
    const Physics2D::ColliderFilter& filter_;
};

}  // namespace

class Physics2D::Listener final : public b2ContactListener {
public:
    explicit Listener(Physics2D& owner) : owner_(owner) {}
    void BeginContact(b2Contact* contact) override { owner_.OnBeginContact(contact); }
    void EndContact(b2Contact* contact) override { owner_.OnEndContact(contact); }

private:
    Physics2D& owner_;
};

Physics2D::Physics2D()
    : listener_(std::make_unique<Listener>(*this)), world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetContactListener(listener_.get());
    // Sensors never take part in time of impact: that pass would only walk every contact.
    world_->SetContinuousPhysics(false);
}

Physics2D::~Physics2D() {
    // Colliders normally leave first (the world destroys scenes before
    // systems); any left over must not reach back into us.
    for (Body& entry : bodies_) entry.collider->DetachFromPhysics();
    pairs_.clear();
    world_->SetContactListener(nullptr);
    world_.reset();
}

void Physics2D::AfterFixedUpdate(World&) { Step(); }

void Physics2D::Step() {
    SyncAll();
    // Contacts of two sleeping bodies keep their touching state, so a pair
    // that neither moves goes on as it was; everything moved is re-tested.
    bool anyMoved = false;
    for (Body& entry : bodies_) {
        if (entry.body->IsAwake() != entry.moved) entry.body->SetAwake(entry.moved);
        anyMoved = anyMoved || entry.moved;
        entry.moved = false;
    }
    // With every body asleep a step tests no contact, so it is not taken.
    if (anyMoved) CollideContacts();
    // Pairs whose fixtures were rebuilt and that did not touch again have ended.
    if (std::erase_if(pairs_, [](const auto& item) { return item.second.contacts <= 0; }) > 0) ++pairChanges_;
    DeliverContacts();
}

void Physics2D::CollideContacts() {
    // All a b2World::Step does for bodies of sensors alone, and in its order:
    // pair the proxies that moved, then test every pair with an awake body.
    // The solver in between moves nothing (no body ever has a velocity), yet
    // it reads the system clock for every awake body to time its island.
    // Box2D lends its contact manager read-only; both calls are its public members.
    auto& contacts = const_cast<b2ContactManager&>(world_->GetContactManager());
    contacts.FindNewContacts();
    contacts.Collide();
}

void Physics2D::Register(Collider2D& collider) {
    const uint64_t index = collider.creationIndex();
    const auto at = BodyAt(index);
    if (at != bodies_.end() && at->index == index) return;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.0f;
    def.fixedRotation = true;
    def.allowSleep = false;  // Step alone decides who sleeps: only bodies that did not move
    def.awake = true;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    Body entry;
    entry.index = index;
    entry.collider = &collider;
    entry.body = world_->CreateBody(&def);
    // NaN never compares equal: the first Sync places the body.
    entry.position = {std::numeric_limits<float>::quiet_NaN(), 0.0f};
    Sync(*bodies_.insert(at, std::move(entry)));
}

std::vector<Physics2D::Body>::iterator Physics2D::BodyAt(uint64_t index) {
    return std::lower_bound(bodies_.begin(), bodies_.end(), index,
                            [](const Body& entry, uint64_t wanted) { return entry.index < wanted; });
}

void Physics2D::Unregister(Collider2D& collider) {
    const uint64_t index = collider.creationIndex();
    const auto it = BodyAt(index);
    if (it == bodies_.end() || it->index != index) return;
    b2Body* body = it->body;
    bodies_.erase(it);
    // Ends the body's touching contacts at once (EndContact runs here).
    world_->DestroyBody(body);
    // Pairs left without contact by a rebuild end here too.
    std::erase_if(pairs_, [index](const auto& item) {
        return item.first.first == index || item.first.second == index;
    });
    ++pairChanges_;
}

size_t Physics2D::touchingPairCount() const {
    return static_cast<size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const auto& item) { return item.second.contacts > 0; }));
}

void Physics2D::SyncAll() {
    for (Body& entry : bodies_) Sync(entry);
}

void Physics2D::Sync(Body& entry) {
    const Transform& t = entry.collider->transform();
    const uint64_t stamp = t.WorldStamp();
    // Most bodies stand still with the shape they have: the body is as the
    // last Sync left it (placed, or left put for a pose that is not finite).
    if (stamp == entry.poseStamp && entry.collider->HasScaledShape(entry.shape, entry.worldScale.xy())) return;
    // Reading a world placement walks the whole parent chain.
    if (stamp != entry.poseStamp) {
        entry.poseStamp = stamp;
        entry.worldPosition = t.position();
        entry.worldDegrees = t.eulerAngles().z;
        entry.worldScale = t.lossyScale();
    }
    const Vec3 position = entry.worldPosition;
    const float degrees = entry.worldDegrees;
    const Vec3 scale = entry.worldScale;
    if (!Finite(position.xy()) || !Finite(degrees) || !Finite(scale.xy())) {
        if (!entry.reportedBadPose) {
            Log::Error("physics: '" + entry.collider->gameObject().name() +
                       "' has a position, angle or scale that is not a finite number; its collider stays put");
        }
        entry.reportedBadPose = true;
        return;
    }
    entry.reportedBadPose = false;
    if (!entry.collider->HasScaledShape(entry.shape, scale.xy())) Rebuild(entry, entry.collider->ScaledShape(scale.xy()));
    Vec2 where = position.xy();
    float angle = degrees * kDegToRad;
    if (!(where == entry.position) || angle != entry.angle) {
        entry.body->SetTransform(ToB2(where), angle);
        entry.position = where;
        entry.angle = angle;
        entry.moved = true;
    }
}

void Physics2D::Rebuild(Body& entry, ColliderShape shape) {
    // A scale tween rebuilds every step: the pairs of the old fixtures stay
    // (with no contact) until the step after, so touching on is no new Enter.
    rebuilding_ = true;
    while (b2Fixture* f = entry.body->GetFixtureList()) entry.body->DestroyFixture(f);
    rebuilding_ = false;
    entry.shape = std::move(shape);
    entry.moved = true;
    BuildFixtures(entry);
}

void Physics2D::BuildFixtures(Body& entry) {
    const ColliderShape& s = entry.shape;
    b2FixtureDef def;
    def.isSensor = true;
    def.density = 0.0f;  // no mass computation: it asserts on slivers
    def.userData.pointer = reinterpret_cast<uintptr_t>(entry.collider);
    const std::string& name = entry.collider->gameObject().name();
    switch (s.kind) {
        case ColliderShape::Kind::None:
            return;
        case ColliderShape::Kind::Box: {
            if (!Finite(s.center) || !Finite(s.halfExtents) || s.halfExtents.x < kMinExtent ||
                s.halfExtents.y < kMinExtent) {
                return;
            }
            b2PolygonShape box;
            box.SetAsBox(s.halfExtents.x, s.halfExtents.y, ToB2(s.center), 0.0f);
            def.shape = &box;
            entry.body->CreateFixture(&def);
            return;
        }
        case ColliderShape::Kind::Circle: {
            if (!Finite(s.center) || !Finite(s.radius) || s.radius < kMinExtent) return;
            b2CircleShape circle;
            circle.m_p = ToB2(s.center);
            circle.m_radius = s.radius;
            def.shape = &circle;
            entry.body->CreateFixture(&def);
            return;
        }
        case ColliderShape::Kind::Polygon: {
            ConvexSplitter::Result split = ConvexSplitter::Split(s.points);
            if (!split.error.empty()) {
                std::string message = "physics: the polygon collider of '" + name + "' is left out: " + split.error;
                if (split.tooSmall || entry.reportedBadShape) {
                    Log::Info(message);
                } else {
                    Log::Error(message);
                    entry.reportedBadShape = true;
                }
            }
            for (const auto& piece : split.pieces) {
                b2Vec2 vertices[b2_maxPolygonVertices];
                for (size_t i = 0; i < piece.size(); ++i) vertices[i] = ToB2(piece[i]);
                b2PolygonShape polygon;
                polygon.Set(vertices, static_cast<int32>(piece.size()));
                def.shape = &polygon;
                entry.body->CreateFixture(&def);
            }
            return;
        }
    }
}

void Physics2D::OnBeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    if (a->creationIndex() > b->creationIndex()) std::swap(a, b);
    ++pairChanges_;
    const PairKey key{a->creationIndex(), b->creationIndex()};
    auto it = PairAt(key);
    if (it == pairs_.end() || it->first != key) {
        it = pairs_.insert(it, {key, Pair{}});
        it->second.a = a;
        it->second.b = b;
    }
    ++it->second.contacts;
}

void Physics2D::OnEndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) return;
    const PairKey key = std::minmax(a->creationIndex(), b->creationIndex());
    const auto it = PairAt(key);
    if (it == pairs_.end() || it->first != key) return;
    ++pairChanges_;
    if (--it->second.contacts > 0) return;
    it->second.contacts = 0;
    if (!rebuilding_) pairs_.erase(it);
}

std::vector<std::pair<Physics2D::PairKey, Physics2D::Pair>>::iterator Physics2D::PairAt(const PairKey& key) {
    return std::lower_bound(pairs_.begin(), pairs_.end(), key,
                            [](const auto& item, const PairKey& wanted) { return item.first < wanted; });
}

Physics2D::Pair* Physics2D::FindPair(const PairKey& key) {
    const auto it = PairAt(key);
    return it == pairs_.end() || it->first != key ? nullptr : &it->second;
}

Physics2D::Pair* Physics2D::LivePair(const PairKey& key) {
    Pair* pair = FindPair(key);
    return pair ? Live(*pair) : nullptr;
}

Physics2D::Pair* Physics2D::Live(Pair& pair) {
    if (pair.contacts <= 0) return nullptr;
    Collider2D* a = pair.a.Get();
    Collider2D* b = pair.b.Get();
    if (!a || !b || !Reportable(*a) || !Reportable(*b)) return nullptr;
    return &pair;
}

Physics2D::LiveStamp Physics2D::Stamp() const {
    return {pairChanges_, HierarchyVersion::Value(), GameObject::DestroyRequests()};
}

void Physics2D::DeliverContacts() {
    // Keys, not iterators: hooks may end pairs (and so erase them) as we go.
    // The list's storage is borrowed, so a steady step allocates nothing.
    std::vector<PairKey> keys = std::move(contactKeys_);
    keys.clear();
    keys.reserve(pairs_.size());
    for (const auto& item : pairs_) keys.push_back(item.first);
    struct Return {
        std::vector<PairKey>& from;
        std::vector<PairKey>& to;
        ~Return() { to = std::move(from); }
    } giveBack{keys, contactKeys_};
    for (const PairKey& key : keys) {
        Pair* found = FindPair(key);
        if (!found) continue;
        // Whether live or not, a pair that has not entered and calls no hooks stays as it is.
        Collider2D* a = found->a.Get();
        Collider2D* b = found->b.Get();
        if (!found->entered && (!a || !b || !WantsHooks(*a, *b))) continue;
        Pair* pair = Live(*found);
        if (!pair) continue;
        if (!WantsHooks(*pair->a, *pair->b)) {
            pair->entered = false;  // an Enter comes once the pair qualifies
            continue;
        }
        bool enter = !pair->entered;
        pair->entered = true;
        Deliver(key, enter);
    }
}

void Physics2D::Deliver(const PairKey& key, bool enter) {
    for (int side = 0; side < 2; ++side) {
        Pair* pair = LivePair(key);
        if (!pair) return;
        Collider2D* self = side == 0 ? pair->a.Get() : pair->b.Get();
        // A snapshot: hooks may add components, which hear from the next step on.
        // Its storage is kept per nesting level (a hook may step physics again).
        if (deliverTargets_.size() <= deliverDepth_) deliverTargets_.resize(deliverDepth_ + 1);
        std::vector<Weak<Component>> targets = std::move(deliverTargets_[deliverDepth_]);
        targets.clear();
        for (const auto& c : self->gameObject().components()) targets.emplace_back(c.get());
        ++deliverDepth_;
        LiveStamp checked = Stamp();
        struct Return {
            Physics2D& physics;
            std::vector<Weak<Component>>& targets;
            ~Return() {
                --physics.deliverDepth_;
                targets.clear();
                physics.deliverTargets_[physics.deliverDepth_] = std::move(targets);
            }
        } giveBack{*this, targets};
        for (const auto& target : targets) {
            // Only a hook that changed something the pair's life hangs on can have ended it.
            if (const LiveStamp now = Stamp(); now != checked) {
                pair = LivePair(key);
                if (!pair) return;
                checked = now;
            }
            Collider2D* other = side == 0 ? pair->b.Get() : pair->a.Get();
            Component* c = target.Get();
            if (!c || c->IsDestroyed()) continue;
            if (enter) {
                c->OnTriggerEnter2D(other);
            } else {
                c->OnTriggerStay2D(other);
            }
        }
    }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint) {
    std::vector<Collider2D*> found;
    if (!Finite(worldPoint)) return found;
    SyncAll();
    b2Vec2 point = ToB2(worldPoint);
    PointQuery query(point, found);
    b2AABB box;
    box.lowerBound = point - b2Vec2(kPointQueryHalfSize, kPointQueryHalfSize);
    box.upperBound = point + b2Vec2(kPointQueryHalfSize, kPointQueryHalfSize);
    world_->QueryAABB(&query, box);
    auto older = [](const Collider2D* x, const Collider2D* y) { return x->creationIndex() < y->creationIndex(); };
    std::sort(found.begin(), found.end(), older);
    found.erase(std::unique(found.begin(), found.end()), found.end());  // one per collider, not per piece
    std::erase_if(found, [](const Collider2D* c) { return !Reportable(*c); });
    return found;
}

Collider2D* Physics2D::OverlapPoint(Vec2 worldPoint) {
    auto found = OverlapPointAll(worldPoint);
    return found.empty() ? nullptr : found.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, const ColliderFilter& filter) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || distance <= 0.0f) return {};
    float length = direction.Length();
    if (!(length > 1.0e-6f)) return {};
    distance = std::min(distance, kMaxRayDistance);
    b2Vec2 from = ToB2(origin);
    b2Vec2 to = ToB2(origin + direction * (distance / length));
    // Box2D asserts on a ray of no length, which a tiny distance far out makes.
    if ((to - from).LengthSquared() <= 0.0f) return {};
    SyncAll();
    ClosestRay ray(from, filter);
    world_->RayCast(&ray, from, to);
    if (!ray.best_) return {};
    RaycastHit2D hit;
    hit.collider = ray.best_;
    hit.point = FromB2(ray.point_);
    hit.normal = FromB2(ray.normal_);
    hit.fraction = ray.fraction_;
    hit.distance = ray.fraction_ * distance;
    return hit;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::string_view tag) {
    return Raycast(origin, direction, distance, [tag](const Collider2D& c) { return c.gameObject().CompareTag(tag); });
}

}  // namespace Engine
