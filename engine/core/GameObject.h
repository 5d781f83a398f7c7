#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class Scene;

// A node of a scene: name, tag, active flag, a Transform and components.
// Its parent (or its scene, for a root) owns it; create it with Create.
class GameObject final : public Object {
public:
    // Creates an object under `parent`, or as a root of the scene objects are
    // being created in (the active scene, or the scene a loader is building).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Deep copy of `original` with copies of its components (see Component::Clone).
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Deferred to the end of the frame: OnDisable, then OnDestroy, then freed.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps a root object (and its subtree) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    GameObject(std::string name, Scene* scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // The prefab ("prefabs/cat") a template built this object from, or empty:
    // saving writes the object as that prefab and what differs from it.
    const std::string& prefab() const { return prefab_; }
    void SetPrefab(std::string prefab) { prefab_ = std::move(prefab); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // True from Destroy until the object is freed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    // Moves on with every object sent to Destroy, so whoever remembers that
    // nothing above an object waits to go knows when to look again.
    static uint64_t DestroyRequests() { return destroyRequests_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        AttachComponent(std::move(owned));
        return component;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = As<T>(*c); typed && !c->IsDestroyed()) return typed;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = As<T>(*c); typed && !c->IsDestroyed()) found.push_back(typed);
        }
        return found;
    }
    // `c` as a T, or null. A final component type is matched by its type id
    // alone, which spares the class-tree walk of dynamic_cast on every miss.
    template <class T>
    static T* As(Component& c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return typeid(c) == typeid(T) ? static_cast<T*>(&c) : nullptr;
        } else {
            return dynamic_cast<T*>(&c);
        }
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (size_t i = 0; i < transform_.childCount(); ++i) {
            if (T* found = transform_.GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine internals.
    void OnHierarchyChanged();
    void SetSceneRecursive(Scene* scene);
    void MarkDestroyPending() { destroyPending_ = true; }
    // Runs OnDisable/OnDestroy on the subtree and frees it.
    void DestroyNow();
    void DestroyComponentNow(Component* component);

private:
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* c : GetComponents<T>()) found.push_back(c);
        for (size_t i = 0; i < transform_.childCount(); ++i) {
            transform_.GetChild(i).gameObject().CollectInChildren(found, includeInactive);
        }
    }
    void RefreshSubtree();
    void MarkSubtreeDestroyed();
    void DestroySubtreeComponents();

    static inline uint64_t destroyRequests_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string prefab_;
    Scene* scene_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

}  // namespace Engine
