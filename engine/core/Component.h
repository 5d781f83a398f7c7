#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/HierarchyVersion.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {

class Collider2D;
class GameObject;
class Transform;
struct Time;

// A behaviour attached to a GameObject. The engine calls the hooks in the
// frame order of World::Tick. OnEnable/OnDisable fire exactly when
// "active in hierarchy and enabled" changes.
class Component : public Object {
public:
    Component() = default;
    // Copies carry the editor state only; the copy is attached anew.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }
    bool IsDestroyed() const { return destroyed_; }

    // Routines stop for good when this component is disabled or destroyed.
    // Starting one on an inactive component does nothing (the handle is idle).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    size_t RunningRoutineCount() const;

    // A copy for GameObject::Instantiate; components that are never cloned keep none.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The plain hooks note that they do nothing, so a frame can pass such components by.
    virtual void Update() { NoteIdle(kIdleUpdate); }
    virtual void FixedUpdate() { NoteIdle(kIdleFixedUpdate); }
    virtual void LateUpdate() { NoteIdle(kIdleLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Engine internals, called by GameObject and World.
    void Attach(GameObject* owner) { owner_ = owner; }
    void RefreshEnabledState();
    void RunStartIfNeeded();
    void StepRoutines(const Time& time);
    void MarkDestroyed();
    // Started, no routines, and none of the frame hooks does anything.
    bool IdleEachFrame() const { return started_ && routines_.empty() && idleHooks_ == kIdleAll; }

protected:
    template <class D>
    std::unique_ptr<Component> CloneAs() const {
        return std::make_unique<D>(static_cast<const D&>(*this));
    }

private:
    void EraseStoppedRoutines();
    void NoteIdle(uint8_t hook) {
        if (idleHooks_ & hook) return;
        idleHooks_ |= hook;
        if (IdleEachFrame()) HierarchyVersion::Bump();
    }

    static constexpr uint8_t kIdleUpdate = 1;
    static constexpr uint8_t kIdleFixedUpdate = 2;
    static constexpr uint8_t kIdleLateUpdate = 4;
    static constexpr uint8_t kIdleAll = kIdleUpdate | kIdleFixedUpdate | kIdleLateUpdate;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool enabledState_ = false;  // OnEnable was the last of the pair called
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    uint8_t idleHooks_ = 0;  // the plain frame hooks seen called
    int routineDepth_ = 0;  // >0 while one of our routines is on the stack
    std::vector<std::shared_ptr<RoutineSlot>> routines_;
};

}  // namespace Engine
