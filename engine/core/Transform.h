#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"

namespace Engine {

class GameObject;

// Placement of a GameObject relative to its parent. The game is 2D: only the
// z Euler angle turns points; x and y angles are kept for callers that read
// them back. Scale is applied before rotation, as in the engine it mirrors.
// A transform owns the children below it.
class Transform final {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p, Touch(); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) { localEuler_ = e, Touch(); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s, Touch(); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    // Product of the scales up the chain (exact while rotations are multiples of 90°).
    Vec3 lossyScale() const;

    // Changes whenever this placement or one above it changes (a value or a
    // parent): an equal stamp means the world placement is as it was.
    uint64_t WorldStamp() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps world placement; false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const;
    // Finds a direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Hierarchy internals, used by GameObject and Scene.
    std::vector<std::unique_ptr<GameObject>>& ownedChildren() { return children_; }
    std::unique_ptr<GameObject> DetachFromParent();
    void AdoptChild(std::unique_ptr<GameObject> child);

private:
    // Each change takes the next value of one counter, so the largest stamp
    // up the chain moves on whenever anything in it changes.
    void Touch() { stamp_ = changes_.fetch_add(1, std::memory_order_relaxed) + 1; }

    static inline std::atomic<uint64_t> changes_{0};
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_ = Vec3::One();
    uint64_t stamp_ = 0;
};

}  // namespace Engine
