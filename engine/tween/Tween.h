#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

class Object;
class TweenCore;

// A handle to a running tween. It does not keep the tween alive: once the
// tween is killed or has completed, every call is a no-op and IsActive() is
// false. Settings return the handle so they chain; set them in the frame the
// tween is made (before it starts playing). Copies refer to the same tween.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

    // Default OutQuad for tweens, Linear for sequences; overshoot as Evaluate reads it.
    Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
    // Seconds (of the tween's clock) before it first plays; counted once, not per loop.
    Tween& SetDelay(float seconds);
    // Total cycles; −1 = endless.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Called once, after the last cycle (never for endless loops unless completed).
    Tween& OnComplete(std::function<void()> call);
    // Called after every step that changes the values.
    Tween& OnUpdate(std::function<void()> call);
    // true: real time, unaffected by the world's time scale.
    Tween& SetUpdate(bool unscaled);
    Tween& SetGroup(TweenGroup group);
    // The tween dies silently (no OnComplete) when `target` is destroyed.
    Tween& SetTarget(Object* target);
    Tween& Pause();
    Tween& Play();

    // With `complete`, jumps to the end values and fires OnComplete first.
    void Kill(bool complete = false);
    // Jumps to the end values, fires OnComplete and ends. For a sequence,
    // its own callbacks not reached yet fire only with `withInnerCallbacks`.
    void Complete(bool withInnerCallbacks = false);

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused (delay included)
    // Seconds; loops counted unless asked not to (endless: infinity). Delay not counted.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;

    // The tween itself, while it exists; for sequences and the manager.
    std::shared_ptr<TweenCore> core() const { return core_.lock(); }

protected:
    std::shared_ptr<TweenCore> Live() const;

private:
    std::weak_ptr<TweenCore> core_;
};

}  // namespace Engine
