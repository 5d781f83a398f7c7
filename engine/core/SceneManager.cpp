/*
 * Owns the scenes, builds new ones step by step and swaps or frees them at the end of a frame.
 * LoadSceneAsync and UnloadScene only queue work. ProcessEndOfFrame then steps the queued loads,
 * activates a built one once its operation allows it, and last carries out the unloads. Activating
 * a scene unloads the others except dontDestroy_. While a builder runs, building_ makes
 * CreationScene return the scene being built instead of the active one.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Scene.h"

namespace Engine {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

Scene& SceneManager::CreateScene(std::string name) {
    HierarchyVersion::Bump();
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    Scene& scene = *scenes_.back();
    scene.SetLoaded(true);
    if (!active_) active_ = &scene;
    return scene;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.isLoaded()) return false;
    active_ = &scene;
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> loaded;
    LoadedScenes(loaded);
    return loaded;
}

void SceneManager::LoadedScenes(std::vector<Scene*>& into) const {
    into.clear();
    for (const auto& s : scenes_) {
        if (s->isLoaded()) into.push_back(s.get());
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) return nullptr;
    // The new scene belongs to the load, not to scenes_, so GetSceneByName does not find it before
    // Activate.
    auto load = std::make_unique<Load>();
    load->scene = std::make_unique<Scene>(std::string(name));
    load->builder = it->second;
    load->operation = std::make_shared<AsyncOperation>();
    loads_.push_back(std::move(load));
    return loads_.back()->operation;
}

void SceneManager::UnloadScene(Scene& scene) {
    if (std::find(pendingUnloads_.begin(), pendingUnloads_.end(), &scene) == pendingUnloads_.end()) {
        pendingUnloads_.push_back(&scene);
    }
}

void SceneManager::MoveToDontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) return;  // only roots survive on their own
    if (!dontDestroy_) dontDestroy_ = &CreateScene(std::string(kDontDestroyOnLoad));
    if (object.scene() == dontDestroy_) return;
    auto owned = object.transform().DetachFromParent();
    if (owned) dontDestroy_->AdoptRoot(std::move(owned));
}

Scene& SceneManager::CreationScene() {
    if (building_) return *building_;
    if (!active_) CreateScene("Untitled");
    return *active_;
}

void SceneManager::StepLoad(Load& load) {
    if (!load.built) {
        building_ = load.scene.get();
        load.built = load.builder(*load.scene);
        building_ = nullptr;
        ++load.steps;
        // Unfinished steps report 0.1, 0.2 and so on, held at 0.85 from the ninth; 0.9 means built
        // but not yet activated, and 1 is set after activation.
        load.operation->progress = load.built ? 0.9f : std::min(0.85f, 0.1f * static_cast<float>(load.steps));
    }
}

void SceneManager::ProcessEndOfFrame() {
    for (size_t i = 0; i < loads_.size();) {
        StepLoad(*loads_[i]);
        if (loads_[i]->built && loads_[i]->operation->allowSceneActivation) {
            // Taken out of loads_ first, since activation and completed run callbacks that may
            // queue further loads. The index stays put because the erase moves the next load into
            // this slot.
            std::unique_ptr<Load> load = std::move(loads_[i]);
            loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
            Activate(std::move(load->scene));
            load->operation->progress = 1.0f;
            load->operation->isDone = true;
            if (load->operation->completed) load->operation->completed();
        } else {
            ++i;
        }
    }
    // Works on a list of its own, so an unload requested by a callback waits for the next call
    // instead of changing the list being walked.
    auto unloads = std::move(pendingUnloads_);
    pendingUnloads_.clear();
    for (Scene* scene : unloads) UnloadNow(*scene);
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    // Collected beforehand because UnloadNow erases from scenes_, which would upset a loop over
    // it.
    std::vector<Scene*> old;
    for (const auto& s : scenes_) {
        if (s.get() != dontDestroy_) old.push_back(s.get());
    }
    for (Scene* s : old) UnloadNow(*s);
    HierarchyVersion::Bump();
    scenes_.push_back(std::move(scene));
    Scene& loaded = *scenes_.back();
    active_ = &loaded;
    // Comes last, so objects that wake here already find their scene listed and active.
    loaded.SetLoaded(true);
}

void SceneManager::UnloadNow(Scene& scene) {
    // Matches by address only, so a scene that Activate dropped earlier in the same pass ends
    // here.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) return;
    scene.DestroyAll();
    if (active_ == &scene) active_ = nullptr;
    if (dontDestroy_ == &scene) dontDestroy_ = nullptr;
    // Find again: callbacks during DestroyAll may have created scenes.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    scenes_.erase(it);
    HierarchyVersion::Bump();
    // Falls back to the first other loaded scene. If there is none, active_ stays null and
    // CreationScene makes an "Untitled" one when next asked.
    if (!active_) {
        for (const auto& s : scenes_) {
            if (s.get() != dontDestroy_ && s->isLoaded()) { active_ = s.get(); break; }
        }
    }
}

void SceneManager::DestroyAll() {
    // Unfinished loads are dropped without calling completed.
    loads_.clear();
    while (!scenes_.empty()) UnloadNow(*scenes_.back());
}

}  // namespace Engine
