#pragma once

#include <memory>

#include "engine/routine/Routine.h"

namespace Engine {

// One running routine inside its owner's list.
struct RoutineSlot {
    Routine routine;
    bool stopped = false;
};

// What the starter of a routine keeps to stop it early. Reads as not running
// once the routine finished or was stopped, or its owner is gone.
class RoutineHandle final {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineSlot> slot) : slot_(std::move(slot)) {}

    bool IsRunning() const {
        auto slot = slot_.lock();
        return slot && !slot->stopped && !slot->routine.Done();
    }
    std::shared_ptr<RoutineSlot> Lock() const { return slot_.lock(); }

private:
    std::weak_ptr<RoutineSlot> slot_;
};

}  // namespace Engine
