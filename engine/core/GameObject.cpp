/*
 * Builds, copies, activates and destroys trees of objects. The parent's transform, or the scene
 * for a root, owns each object; the pointers handed out do not. Changes of activity go through
 * RefreshSubtree, where each component compares its old state with the new one and fires its own
 * hooks. Destroy only queues a request with the World, while DestroyNow and DestroyComponentNow do
 * the removal.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace Engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // A child always joins its parent's scene; only a root goes to the creation scene.
    Scene* scene = parent ? parent->gameObject().scene() : &World::Current().scenes().CreationScene();
    auto owned = std::make_unique<GameObject>(std::move(name), scene);
    GameObject* object = owned.get();
    if (parent) {
        parent->AdoptChild(std::move(owned));
    } else {
        scene->AdoptRoot(std::move(owned));
    }
    return object;
}

namespace {
void CopyInto(const GameObject& original, GameObject& copy) {
    copy.SetTag(original.tag());
    copy.SetPrefab(original.prefab());
    copy.transform().SetLocalPosition(original.transform().localPosition());
    copy.transform().SetLocalEulerAngles(original.transform().localEulerAngles());
    copy.transform().SetLocalScale(original.transform().localScale());
    for (const auto& component : original.components()) {
        // A destroyed component stays in the list until it is erased, so it has to be passed over
        // here.
        if (component->IsDestroyed()) continue;
        if (auto clone = component->Clone()) {
            copy.AttachComponent(std::move(clone));
        } else {
            Log::Info("instantiate: a component of " + original.name() + " cannot be copied");
        }
    }
    for (size_t i = 0; i < original.transform().childCount(); ++i) {
        const GameObject& child = original.transform().GetChild(i).gameObject();
        GameObject* childCopy = GameObject::Create(child.name(), &copy.transform());
        // Wakes nothing, because the root of the copy is still inactive while the tree is built.
        childCopy->SetActive(child.activeSelf());
        CopyInto(child, *childCopy);
    }
}
}  // namespace

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
    // Build the copy inactive so that Awake/OnEnable run once the whole tree exists.
    GameObject* copy = Create(original.name(), parent);
    copy->SetActive(false);
    CopyInto(original, *copy);
    // Awake and OnEnable run from here if the place it hangs in is active too. The copy of an
    // inactive original stays asleep until someone activates it.
    copy->SetActive(original.activeSelf());
    return copy;
}

void GameObject::Destroy(GameObject* object) {
    // The pending flag makes repeated calls harmless: an object is queued and counted once.
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    ++destroyRequests_;
    World::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    World::Current().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    World::Current().scenes().MoveToDontDestroyOnLoad(*object);
}

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Components may read their children while going; free them first.
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make everything below it inactive. Only the root asks its
    // scene, so nothing is active before the scene has loaded.
    if (!activeSelf_ || destroyed_) return false;
    if (const Transform* parent = transform_.parent()) return parent->gameObject().activeInHierarchy();
    return scene_ && scene_->isLoaded();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshSubtree();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner must be set before the refresh, which returns at once without one. The component
    // is also stored first, so Awake can already find it on the object. `raw` stays valid if Awake
    // adds more components, since growing the vector moves only the owning pointers.
    raw->Attach(this);
    components_.push_back(std::move(component));
    raw->RefreshEnabledState();
    return raw;
}

void GameObject::OnHierarchyChanged() { RefreshSubtree(); }

void GameObject::RefreshSubtree() {
    // Index loops: a callback may add components or children as we go.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshEnabledState();
    for (size_t i = 0; i < transform_.childCount(); ++i) transform_.GetChild(i).gameObject().RefreshSubtree();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (size_t i = 0; i < transform_.childCount(); ++i) transform_.GetChild(i).gameObject().SetSceneRecursive(scene);
}

void GameObject::MarkSubtreeDestroyed() {
    // Marks the whole subtree before any hook runs. From then on activeInHierarchy is false
    // throughout, and a Destroy call from a hook on any of these objects returns early.
    destroyed_ = true;
    destroyPending_ = true;
    for (size_t i = 0; i < transform_.childCount(); ++i) transform_.GetChild(i).gameObject().MarkSubtreeDestroyed();
}

void GameObject::DestroySubtreeComponents() {
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->MarkDestroyed();
    for (size_t i = 0; i < transform_.childCount(); ++i) transform_.GetChild(i).gameObject().DestroySubtreeComponents();
}

void GameObject::DestroyNow() {
    // Also stops a second pass when a hook leads back here during the teardown.
    if (destroyed_) return;
    MarkSubtreeDestroyed();
    RefreshSubtree();            // OnDisable, parents first
    DestroySubtreeComponents();  // then OnDestroy
    auto owned = transform_.DetachFromParent();
    // Frees this object together with its children, so no member may be touched afterwards.
    owned.reset();
}

void GameObject::DestroyComponentNow(Component* component) {
    // Compares addresses only, so a pointer to a component already erased is never followed.
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
    if (it == components_.end()) return;
    component->MarkDestroyed();
    // Look again: OnDestroy may have added components.
    it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == component; });
    components_.erase(it);
}

}  // namespace Engine
