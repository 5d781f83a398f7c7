#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace Engine {

class GameObject;
class Scene;

// Creates, loads, activates and unloads scenes. Loading in the background
// calls the scene's builder once per frame until it reports done, so a big
// scene spreads its construction over several frames.
class SceneManager final {
public:
    // Builds part of `scene` each time it is called; returns true when done.
    using SceneBuilder = std::function<bool(Scene& scene)>;
    static constexpr std::string_view kDontDestroyOnLoad = "DontDestroyOnLoad";

    SceneManager();
    ~SceneManager();

    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;

    // An empty scene, loaded at once; it becomes active if none is.
    Scene& CreateScene(std::string name);
    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    size_t sceneCount() const { return scenes_.size(); }
    // Loaded scenes in load order (the survivors' scene among them).
    std::vector<Scene*> LoadedScenes() const;
    // The same into `into` (cleared first), whose storage a caller reuses every frame.
    void LoadedScenes(std::vector<Scene*>& into) const;
    // Loads a registered scene in the background; when it activates, every
    // other scene but the survivors' is unloaded. Null if not registered.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Unloads at the end of the frame.
    void UnloadScene(Scene& scene);

    void MoveToDontDestroyOnLoad(GameObject& object);
    // Where GameObject::Create puts new roots: the scene under construction,
    // else the active scene (an "Untitled" one is made when there is none).
    Scene& CreationScene();

    // Called by the world at the end of each frame.
    void ProcessEndOfFrame();
    // Destroys every scene with callbacks; used when the world ends.
    void DestroyAll();

private:
    struct Load {
        std::unique_ptr<Scene> scene;
        SceneBuilder builder;
        std::shared_ptr<AsyncOperation> operation;
        bool built = false;
        int steps = 0;
    };
    void StepLoad(Load& load);
    void Activate(std::unique_ptr<Scene> scene);
    void UnloadNow(Scene& scene);

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Load>> loads_;
    std::vector<Scene*> pendingUnloads_;
    Scene* active_ = nullptr;
    Scene* dontDestroy_ = nullptr;
    Scene* building_ = nullptr;
};

}  // namespace Engine
