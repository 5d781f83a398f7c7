#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace Engine {

struct Time;

// A timed routine: a C++20 coroutine that a component owns and the frame loop
// resumes. It suspends on Wait, WaitUnscaled, NextFrame, WaitUntil or another
// Routine. Pass parameters by value: references and lambda captures dangle
// once the caller returns.
class Routine final {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine is suspended on. A wait never ends in the frame it began.
    struct WaitRequest {
        enum class Kind { None, Frame, Scaled, Unscaled, Until };
        Kind kind = Kind::None;
        int64_t startFrame = 0;
        double until = 0.0;  // game or unscaled seconds, by kind
        std::function<bool()> condition;
    };

    struct promise_type {
        WaitRequest wait;
        std::unique_ptr<Routine> child;  // a routine this one awaits
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Runs the body up to its first suspension. Rethrows what the body threw.
    void Start();
    // Called once per frame; resumes when the current wait is over.
    void Tick(const Time& time);

    // Awaiting a routine runs it as a child until it finishes.
    bool await_ready() const noexcept { return Done(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Resume();
    bool WaitOver(const Time& time);

    Handle handle_ = nullptr;
};

template <class P>
bool Routine::await_suspend(std::coroutine_handle<P> parent) {
    Start();
    if (Done()) return false;
    parent.promise().wait = {};
    parent.promise().child = std::make_unique<Routine>(std::move(*this));
    return true;
}

// Suspends for `seconds` of game time (scaled by the time scale).
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Suspends for `seconds` of real time, whatever the time scale.
struct WaitUnscaled {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Suspends until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Suspends until `condition` holds; checked once per frame from the next frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

}  // namespace Engine
