/*
 * Keeps the object hierarchy and converts between local and world space. A parent's child list
 * owns its objects and roots belong to their scene, so moving an object means detaching its owning
 * pointer and handing it on. World values are computed by walking up the parents on each call, not
 * stored. Changes to a transform call Touch, and changes to the child lists also bump
 * HierarchyVersion. Only the z angle turns points.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Counter-clockwise for positive angles: (1, 0) turned by 90 degrees gives (0, 1). The z
// coordinate passes through.
Vec3 RotateZ(Vec3 v, float degrees) {
    const float radians = degrees * kDegToRad;
    // Most objects are not turned, and every parent is asked on each point:
    // the cosine of ±0 is 1 and its sine that same ±0, so they need no call.
    const float c = radians == 0.0f ? 1.0f : std::cos(radians);
    const float s = radians == 0.0f ? radians : std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A divisor within 1e-8 of zero leaves the value undivided, so a flattened axis yields no
// infinities or NaN.
float SafeDiv(float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; }
}  // namespace

Transform::Transform(GameObject& owner) : owner_(&owner) { Touch(); }

Transform::~Transform() {
    // Children go first, deepest first, so nothing sees a half-destroyed parent.
    while (!children_.empty()) children_.pop_back();
}

// Scale, then rotate, then move, then the same for each parent. With scale 2, angle 90 and
// position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = RotateZ(Vec3::Scale(local, localScale_), localEuler_.z) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, so the outermost parent comes first. In the example there, (5,
// 2, 0) goes back through (0, 2, 0) and (2, 0, 0) to (1, 0, 0).
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = RotateZ(p - localPosition_, -localEuler_.z);
    return {SafeDiv(p.x, localScale_.x), SafeDiv(p.y, localScale_.y), SafeDiv(p.z, localScale_.z)};
}

// Turned by the summed z angle only; neither scale nor position affects a direction.
Vec3 Transform::TransformDirection(Vec3 local) const { return RotateZ(local, eulerAngles().z); }

// The newest stamp on the way to the root, so a moved ancestor shows here although its descendants
// were not stamped.
uint64_t Transform::WorldStamp() const {
    uint64_t latest = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) latest = std::max(latest, t->stamp_);
    return latest;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Touch();
}

// Angles are simply added and not wrapped: 270 under 180 gives 450.
Vec3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vec3 world) {
    localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
    Touch();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refuses a parent that is the object itself or lies below it, which would close a loop and
    // make every walk up the parents endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Taken before detaching, because they depend on the old parent chain.
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    Scene* scene = owner_->scene();
    auto self = DetachFromParent();
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else if (scene) {
        scene->AdoptRoot(std::move(self));
    } else {
        return;  // an object outside every scene cannot be orphaned
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        // The local scale is what the new parent leaves to make up: world scale 2 under a parent
        // of 4 becomes 0.5.
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3::One();
        localScale_ = {SafeDiv(worldScale.x, parentScale.x), SafeDiv(worldScale.y, parentScale.y),
                       SafeDiv(worldScale.z, parentScale.z)};
        Touch();
    }
    owner_->OnHierarchyChanged();
}

// Hands ownership to the caller, who must place the object elsewhere or it is destroyed. Null when
// a root has no scene to give it up.
std::unique_ptr<GameObject> Transform::DetachFromParent() {
    if (!parent_) {
        Scene* scene = owner_->scene();
        return scene ? scene->DetachRoot(*owner_) : nullptr;
    }
    auto& siblings = parent_->children_;
    // Used without an end check: an object with a parent is always in that parent's list.
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == owner_; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    Touch();
    HierarchyVersion::Bump();
    return self;
}

// The child becomes the last sibling, and it and its descendants take over this object's scene.
void Transform::AdoptChild(std::unique_ptr<GameObject> child) {
    child->transform().parent_ = this;
    child->transform().Touch();
    child->SetSceneRecursive(owner_->scene());
    children_.push_back(std::move(child));
    HierarchyVersion::Bump();
}

Transform& Transform::GetChild(size_t index) const { return children_.at(index)->transform(); }

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name() != head) continue;
        if (slash == std::string_view::npos) return &child->transform();
        // A failed branch does not end the search: with two children named "a" and "b" only under
        // the second, "a/b" is still found.
        if (Transform* found = child->transform().Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// An object counts as a child of itself, since the walk starts at `this`.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

size_t Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* scene = owner_->scene();
        return scene ? scene->RootIndexOf(*owner_) : 0;
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == owner_; });
    return static_cast<size_t>(it - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    size_t from = GetSiblingIndex();
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index applies to the list after removal, so it is the final position: moving A to 2 in
    // A, B, C leaves B, C and then gives B, C, A.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    HierarchyVersion::Bump();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

}  // namespace Engine
