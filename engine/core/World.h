#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

class Component;
class GameObject;

// The running engine: scenes, clock, random source and the systems that
// take part in the frame. One frame (Tick), in order: input, as many fixed
// steps as time owes (FixedUpdate, physics, triggers), Start, Update,
// routines, tweens, LateUpdate, render, deferred destroys and scene loads.
// The most recently constructed world is the current one.
class World final {
public:
    explicit World(uint64_t seed = 1);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World& Current();
    static bool HasCurrent();

    Time& time() { return time_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }

    // Advances one frame by `realSeconds` of real time (clamped to Time's maximum).
    void Tick(double realSeconds);
    // Fixed frame step of headless runs and tests.
    static constexpr double kHeadlessFrame = 1.0 / 60.0;
    void TickFrames(int frames, double frameSeconds = kHeadlessFrame);
    void TickSeconds(double seconds, double frameSeconds = kHeadlessFrame);

    // The system of type S, created on first request.
    template <class S>
    S& System() {
        for (const auto& entry : systems_) {
            if (entry.type == std::type_index(typeid(S))) return static_cast<S&>(*entry.system);
        }
        auto owned = std::make_unique<S>();
        S& system = *owned;
        systems_.push_back({std::type_index(typeid(S)), std::move(owned)});
        return system;
    }
    template <class S>
    S* FindSystem() const {
        for (const auto& entry : systems_) {
            if (entry.type == std::type_index(typeid(S))) return static_cast<S*>(entry.system.get());
        }
        return nullptr;
    }

    // Every active and enabled component of the loaded scenes, in hierarchy order.
    std::vector<Component*> ActiveComponents() const;
    void ForEachActiveComponent(const std::function<void(Component&)>& call) const;

    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    // Focus and pause, as the window or a script reports them.
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);

private:
    struct ActiveList {
        std::vector<Component*> all;
        std::vector<size_t> busy;  // indices into all of those not idle each frame
    };

    std::shared_ptr<const ActiveList> ActiveSnapshot() const;
    // The same list by reference, brought up to date first.
    const ActiveList& CurrentActive() const;
    // A template: each phase calls its hook straight, with no std::function in between.
    template <class Call>
    void ForEachBusyComponent(Call&& call) const;
    void RunFixedSteps();
    void RunPhase(void (Component::*hook)());
    void ForEachSystem(void (WorldSystem::*hook)(World&));
    void ProcessDestroys();

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };

    World* previous_;
    Time time_;
    Random random_;
    double fixedAccumulator_ = 0.0;
    // The last walk of the hierarchy, kept until something it depends on changes.
    mutable std::shared_ptr<const ActiveList> active_;
    mutable uint64_t activeVersion_ = 0;
    // Busy walks hold the list by reference (a frame runs many, and a counted
    // copy each costs two atomic operations); a list replaced during a walk is
    // kept here until the outermost walk ends.
    mutable int busyWalks_ = 0;
    mutable std::vector<std::shared_ptr<const ActiveList>> retired_;
    std::vector<SystemEntry> systems_;
    std::vector<Weak<GameObject>> destroyObjects_;
    std::vector<Weak<Component>> destroyComponents_;
    SceneManager scenes_;  // last: its objects go before the systems they use
};

}  // namespace Engine
