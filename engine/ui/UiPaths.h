#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

// Copies of UI objects keep references to objects inside their own tree:
// a reference is remembered as its path below the original's object when
// cloned, and found again under the copy when it wakes. References to
// objects outside the tree stay as they are.
class UiPaths final {
public:
    // "" for `root` itself, "a/b" below it; nullopt when `target` is not in root's tree.
    static std::optional<std::string> PathBelow(const Transform& root, const Transform& target);

    template <class T>
    static std::optional<std::string> PathOf(const Transform& root, const Weak<T>& ref) {
        T* target = ref.Get();
        if (!target) return std::nullopt;
        return PathBelow(root, TransformOf(*target));
    }

    // Points `ref` at the object at `path` below `root` (its T component).
    template <class T>
    static void Rebind(Weak<T>& ref, std::optional<std::string>& path, Transform& root) {
        if (!path) return;
        Transform* found = path->empty() ? &root : root.Find(*path);
        if constexpr (std::is_same_v<T, GameObject>) {
            ref = found ? &found->gameObject() : nullptr;
        } else {
            ref = found ? found->gameObject().template GetComponent<T>() : nullptr;
        }
        path.reset();
    }

private:
    static const Transform& TransformOf(const GameObject& object) { return object.transform(); }
    static const Transform& TransformOf(const Component& component) { return component.transform(); }
};

}  // namespace Engine
