#include "engine/core/Scene.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"

namespace Engine {

Scene::~Scene() { roots_.clear(); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& r : roots_) roots.push_back(r.get());
    return roots;
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& into) const {
    into.clear();
    for (const auto& r : roots_) into.push_back(r.get());
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name) return r.get();
    }
    return nullptr;
}

namespace {
GameObject* FindBelow(GameObject& object, std::string_view name) {
    if (object.name() == name) return &object;
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        if (GameObject* found = FindBelow(object.transform().GetChild(i).gameObject(), name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& r : roots_) {
        if (GameObject* found = FindBelow(*r, name)) return found;
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->SetSceneRecursive(this);
    roots_.push_back(std::move(object));
    HierarchyVersion::Bump();
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    HierarchyVersion::Bump();
    return owned;
}

size_t Scene::RootIndexOf(const GameObject& object) const {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    return static_cast<size_t>(it - roots_.begin());
}

void Scene::SetLoaded(bool loaded) {
    if (loaded_ == loaded) return;
    loaded_ = loaded;
    HierarchyVersion::Bump();
    // Over a copy: a root that wakes may move itself to the survivors' scene,
    // which would shift the next root past an index loop. Roots made while
    // waking are awake already (they were created in a loaded scene).
    std::vector<Weak<GameObject>> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) roots.emplace_back(root.get());
    for (const Weak<GameObject>& root : roots) {
        if (root && root->scene() == this) root->OnHierarchyChanged();
    }
}

void Scene::DestroyAll() {
    // Each DestroyNow removes its root from roots_; callbacks may add more.
    while (!roots_.empty()) roots_.back()->DestroyNow();
    loaded_ = false;
    HierarchyVersion::Bump();
}

}  // namespace Engine
