#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Log.h"

namespace Engine {

Component::~Component() {
    // Frames of routines are destroyed here at the latest; none is on the stack
    // because destruction happens at the end of the frame.
    routines_.clear();
    HierarchyVersion::Bump();
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    if (!owner_) return;
    bool hierarchyActive = owner_->activeInHierarchy() && !destroyed_;
    if (hierarchyActive && !awoken_) {
        awoken_ = true;
        Awake();
        hierarchyActive = owner_->activeInHierarchy() && !destroyed_;
    }
    bool wanted = hierarchyActive && enabled_;
    if (wanted == enabledState_) return;
    enabledState_ = wanted;
    HierarchyVersion::Bump();
    if (wanted) {
        OnEnable();
    } else {
        StopAllRoutines();
        OnDisable();
    }
}

void Component::RunStartIfNeeded() {
    if (started_ || !enabledState_) return;
    started_ = true;
    Start();
}

void Component::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    RefreshEnabledState();
    StopAllRoutines();
    if (awoken_) OnDestroy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!enabledState_ || !routine.Valid()) {
        Log::Info("routine not started: its owner is inactive");
        return {};
    }
    auto slot = std::make_shared<RoutineSlot>();
    slot->routine = std::move(routine);
    if (routines_.empty()) HierarchyVersion::Bump();  // an idle component has frames to play again
    routines_.push_back(slot);
    ++routineDepth_;
    try {
        slot->routine.Start();
    } catch (...) {
        --routineDepth_;
        slot->stopped = true;
        EraseStoppedRoutines();
        throw;
    }
    --routineDepth_;
    if (slot->routine.Done()) slot->stopped = true;
    EraseStoppedRoutines();
    return RoutineHandle(slot);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto slot = handle.Lock();
    if (!slot) return;
    slot->stopped = true;
    EraseStoppedRoutines();
}

void Component::StopAllRoutines() {
    for (auto& slot : routines_) slot->stopped = true;
    EraseStoppedRoutines();
}

size_t Component::RunningRoutineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& slot) { return !slot->stopped; }));
}

void Component::EraseStoppedRoutines() {
    // A routine that stops itself (or its owner) is still on the stack: keep
    // its frame alive until the outermost step returns.
    if (routineDepth_ > 0) return;
    std::erase_if(routines_, [](const auto& slot) { return slot->stopped; });
}

void Component::StepRoutines(const Time& time) {
    if (routines_.empty()) return;
    ++routineDepth_;
    // Index loop: a routine may start new ones, which wait for the next frame.
    size_t count = routines_.size();
    try {
        for (size_t i = 0; i < count && i < routines_.size(); ++i) {
            auto slot = routines_[i];
            if (slot->stopped) continue;
            slot->routine.Tick(time);
            if (slot->routine.Done()) slot->stopped = true;
        }
    } catch (...) {
        --routineDepth_;
        for (auto& slot : routines_) {
            if (slot->routine.Done()) slot->stopped = true;
        }
        EraseStoppedRoutines();
        throw;
    }
    --routineDepth_;
    EraseStoppedRoutines();
}

}  // namespace Engine
