#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// A named set of root objects. Objects of a scene that is not loaded yet
// (still being built in the background) are inactive in hierarchy.
class Scene final {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    size_t rootCount() const { return roots_.size(); }
    std::vector<GameObject*> GetRootGameObjects() const;
    // The same into `into` (cleared first), whose storage a caller reuses every frame.
    void GetRootGameObjects(std::vector<GameObject*>& into) const;
    GameObject* FindRoot(std::string_view name) const;
    // Finds an object anywhere in the scene by name, depth first.
    GameObject* Find(std::string_view name) const;

    // Engine internals.
    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    size_t RootIndexOf(const GameObject& object) const;
    // Turns the scene's objects on (Awake/OnEnable) or off.
    void SetLoaded(bool loaded);
    // OnDisable/OnDestroy on every object, then frees them.
    void DestroyAll();

private:
    std::string name_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
