/*
 * Runs coroutines in step with the frame loop. Awaiting a wait type stores a request in the
 * promise, stamped with the current frame, and Tick resumes the body once WaitOver accepts it.
 * While a routine awaits another, Tick goes to that child instead. The wait types read the clock
 * from the current World, so one must exist whenever a body suspends on them.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// Waits are measured against the clock of the frame they began in. Callers
// pass float seconds (0.1f lies a hair above 0.1), so a wait counts as over
// within 10 µs: 0.1 s at 60 fps is six frames, never seven.
constexpr double kTimeEpsilon = 1e-5;

const Time& Clock() { return World::Current().time(); }

void SetWait(Routine::Handle handle, Routine::WaitRequest::Kind kind, double until,
             std::function<bool()> condition = {}) {
    auto& wait = handle.promise().wait;
    wait.kind = kind;
    wait.startFrame = Clock().frameCount;
    wait.until = until;
    wait.condition = std::move(condition);
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Destroying the coroutine frame also destroys its promise, and with it any child. The
        // coroutine must be suspended here, so a body must not replace its own Routine.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::Start() {
    // Meant for one call: a second would resume the body without checking its wait.
    if (!Done()) Resume();
}

void Routine::Resume() {
    // Cleared before resuming, because the body may store its next wait during the call.
    handle_.promise().wait = {};
    handle_.resume();
    if (auto error = handle_.promise().error) {
        handle_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
}

bool Routine::WaitOver(const Time& time) {
    auto& wait = handle_.promise().wait;
    // Even a zero-second wait therefore lasts until a later frame.
    if (time.frameCount == wait.startFrame) return false;
    switch (wait.kind) {
        case WaitRequest::Kind::None:
        case WaitRequest::Kind::Frame:
            return true;
        case WaitRequest::Kind::Scaled:
            return time.time + kTimeEpsilon >= wait.until;
        case WaitRequest::Kind::Unscaled:
            return time.unscaledTime + kTimeEpsilon >= wait.until;
        case WaitRequest::Kind::Until:
            // An empty condition counts as met; calling it would throw.
            return !wait.condition || wait.condition();
    }
    return true;
}

void Routine::Tick(const Time& time) {
    if (Done()) return;
    auto& child = handle_.promise().child;
    if (child) {
        child->Tick(time);
        if (!child->Done()) return;
        // Dropped before Resume, since the body may await another routine and fill this slot
        // again. The parent continues in the same frame its child finishes.
        child.reset();
        Resume();
        return;
    }
    if (WaitOver(time)) Resume();
}

void Wait::await_suspend(Routine::Handle handle) const {
    SetWait(handle, Routine::WaitRequest::Kind::Scaled, Clock().time + seconds);
}

void WaitUnscaled::await_suspend(Routine::Handle handle) const {
    SetWait(handle, Routine::WaitRequest::Kind::Unscaled, Clock().unscaledTime + seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    SetWait(handle, Routine::WaitRequest::Kind::Frame, 0.0);
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    SetWait(handle, Routine::WaitRequest::Kind::Until, 0.0, condition);
}

}  // namespace Engine
