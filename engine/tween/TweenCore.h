#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace Engine {

// What every tween shares: delay, cycles and loops, ease, callbacks, target
// and group. Subclasses say what one cycle's progress does to their values.
// Owned by the TweenManager, or by the sequence it was placed in; handles
// (Tween) hold it weakly. Times are seconds.
class TweenCore {
public:
    explicit TweenCore(double duration);
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Differences below this many seconds are rounding of frame steps.
    static constexpr double kTimeEpsilon = 1e-5;

    void SetEase(Ease ease, float overshootOrAmplitude, float period);
    void SetDelay(double seconds);
    // count −1 plays forever; 0 reads as 1. Inside a sequence, forever reads as once.
    void SetLoops(int count, LoopType type);
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void SetGroup(TweenGroup group) { group_ = group; }
    void SetTarget(Object* target);
    void SetOnComplete(std::function<void()> call) { onComplete_ = std::move(call); }
    void SetOnUpdate(std::function<void()> call) { onUpdate_ = std::move(call); }
    void SetPaused(bool paused) { paused_ = paused; }

    bool killed() const { return killed_; }
    bool paused() const { return paused_; }
    bool unscaled() const { return unscaled_; }
    bool nested() const { return parent_ != nullptr; }
    // Alive, and so is every sequence around it.
    bool IsActive() const;
    TweenGroup group() const { return group_; }
    Object* target() const { return target_.Get(); }
    bool TargetLost() const { return hasTarget_ && !target_; }
    // One cycle, or every cycle (infinite for endless loops); the delay is not counted.
    double Duration(bool includeLoops) const;
    double Elapsed(bool includeLoops) const;
    // Delay plus every cycle: the time a sequence gives this tween.
    double Span() const;

    // Moves a standalone tween on by `seconds`.
    void Advance(double seconds);
    // Puts the tween at `position` seconds of its own timeline (delay
    // included), reading start values when it first gets past its delay.
    void Seek(double position, bool callbacks);
    // Jumps to the end values and fires OnComplete; endless loops end their
    // current cycle. Sequence callbacks not yet reached fire only with
    // `innerCallbacks`. Does nothing to a tween inside a sequence; one whose
    // target is gone is killed silently.
    void Complete(bool innerCallbacks);
    // Stops for good without a callback.
    void Kill();
    // Back to the start values, as before it first played (no callbacks);
    // a tween that never started is left alone.
    void Rewind();

    // Sequence internals.
    bool AdoptInto(TweenCore* parent);
    bool IsSelfOrAncestor(const TweenCore* other) const;

protected:
    // Reads the start values; called once, when the tween first plays.
    virtual void Startup() {}
    // Applies cycle `cycle` (0-based) at `progress` in [0, 1] of that cycle,
    // before yoyo mirroring and easing (see Mirrored and Eased).
    virtual void Apply(int64_t cycle, double progress, bool callbacks) = 0;
    virtual void OnKilled() {}
    virtual void OnRewind() { Apply(0, 0.0, false); }

    bool Mirrored(int64_t cycle) const { return loopType_ == LoopType::Yoyo && cycle % 2 == 1; }
    float Eased(int64_t cycle, double progress) const;
    // How many whole changes incremental loops have added before `cycle`.
    int64_t IncrementsBefore(int64_t cycle) const { return loopType_ == LoopType::Incremental ? cycle : 0; }
    int EffectiveLoops() const;
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    float overshoot() const { return overshoot_; }
    float period() const { return period_; }
    void SetBaseEase(Ease ease) { ease_ = ease; }
    // Killed while applying: a sequence stops driving its children. Not while completing.
    bool Halted() const { return killed_ && !completing_; }

    double duration_;

private:
    void StartIfNeeded();
    int64_t CycleAt(double play) const;

    Ease ease_ = kDefaultEase;
    float overshoot_ = kDefaultOvershoot;
    float period_ = 0.0f;
    double delay_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    TweenGroup group_ = TweenGroup::General;
    Weak<Object> target_;
    bool hasTarget_ = false;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;

    TweenCore* parent_ = nullptr;  // the sequence that owns this one, which outlives it
    double position_ = 0.0;        // seconds since creation, delay included
    bool started_ = false;
    bool paused_ = false;
    bool killed_ = false;
    bool completeFired_ = false;
    bool completing_ = false;
};

}  // namespace Engine
