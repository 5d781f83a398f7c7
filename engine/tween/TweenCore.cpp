/*
 * Keeps the clock, loops and life cycle that all tweens share. Advance feeds Seek, which waits out
 * the delay, runs Startup once, turns the position into a cycle and progress, calls Apply, then
 * fires the callbacks. A sequence calls Seek on its children directly. Any callback may kill the
 * tween, so killed_ is tested again after each point where one can run.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

TweenCore::TweenCore(double duration) : duration_(std::isfinite(duration) ? std::max(0.0, duration) : 0.0) {}

void TweenCore::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
}

void TweenCore::SetDelay(double seconds) { delay_ = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0; }

void TweenCore::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
}

void TweenCore::SetTarget(Object* target) {
    target_ = target;
    // Tells a tween that never had a target from one whose target was destroyed; the weak pointer
    // alone is empty in both cases.
    hasTarget_ = target != nullptr;
}

bool TweenCore::IsActive() const {
    for (const TweenCore* t = this; t; t = t->parent_) {
        if (t->killed_) return false;
    }
    return true;
}

// Decided on reading, so SetLoops may come before or after placement. An endless child would give
// its sequence an infinite length.
int TweenCore::EffectiveLoops() const { return (loops_ < 0 && parent_) ? 1 : loops_; }

double TweenCore::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    int loops = EffectiveLoops();
    return loops < 0 ? std::numeric_limits<double>::infinity() : duration_ * loops;
}

double TweenCore::Elapsed(bool includeLoops) const {
    double play = std::clamp(position_ - delay_, 0.0, Duration(true));
    if (includeLoops || duration_ <= 0.0) return play;
    double inCycle = std::fmod(play, duration_);
    // The very end of the last cycle reads as a full cycle, not as zero.
    return (inCycle < kTimeEpsilon && play >= Duration(true) - kTimeEpsilon) ? duration_ : inCycle;
}

double TweenCore::Span() const { return delay_ + Duration(true); }

float TweenCore::Eased(int64_t cycle, double progress) const {
    // Flipped before easing, so the way back retraces the same curve: 0.25 of a mirrored cycle
    // evaluates at 0.75.
    double p = Mirrored(cycle) ? 1.0 - progress : progress;
    return Evaluate(ease_, static_cast<float>(p), overshoot_, period_);
}

int64_t TweenCore::CycleAt(double play) const {
    if (duration_ <= kTimeEpsilon) return 0;
    // The epsilon absorbs frame rounding: with duration 0.5, play 0.999995 counts as cycle 2, not
    // 1. Progress then comes out just below 0, and Seek clamps it.
    return static_cast<int64_t>(std::floor((play + kTimeEpsilon) / duration_));
}

void TweenCore::StartIfNeeded() {
    if (started_) return;
    started_ = true;
    Startup();
}

void TweenCore::Advance(double seconds) {
    if (killed_ || paused_) return;
    Seek(position_ + seconds, true);
}

void TweenCore::Seek(double position, bool callbacks) {
    position_ = position;
    // Only an unstarted tween waits here. One that has started, when sought back into its delay,
    // is put at its start values.
    if (!started_ && position + kTimeEpsilon < delay_) return;
    // Must precede any use of duration_, which a sequence recalculates in Startup.
    StartIfNeeded();
    if (killed_) return;

    double play = std::max(0.0, position - delay_);
    int loops = EffectiveLoops();
    int64_t cycle = 0;
    double progress = 1.0;
    bool done = false;
    if (loops > 0 && play + kTimeEpsilon >= duration_ * loops) {
        cycle = loops - 1;
        done = true;
    } else if (duration_ > kTimeEpsilon) {
        cycle = CycleAt(play);
        progress = std::clamp((play - static_cast<double>(cycle) * duration_) / duration_, 0.0, 1.0);
    }  // else an endless tween of no length rests at its end

    Apply(cycle, progress, callbacks);
    if (killed_) return;
    if (callbacks && onUpdate_) onUpdate_();
    if (killed_) return;
    if (!done) {
        // Moving back from the end re-arms completion, so a child replayed by a looping sequence
        // can fire onComplete_ again.
        completeFired_ = false;
        return;
    }
    if (completeFired_) return;
    completeFired_ = true;
    // A finished standalone tween is gone; one in a sequence may be played again.
    if (!parent_) {
        // Marked dead before onComplete_ runs, so IsActive is already false inside the callback.
        killed_ = true;
        OnKilled();
    }
    if (callbacks && onComplete_) onComplete_();
}

void TweenCore::Complete(bool innerCallbacks) {
    if (killed_ || parent_) return;
    if (TargetLost()) {
        Kill();  // nothing left to complete, and nothing to call back
        return;
    }
    StartIfNeeded();
    if (killed_) return;
    int loops = EffectiveLoops();
    int64_t cycle = loops > 0 ? loops - 1 : CycleAt(std::max(0.0, position_ - delay_));
    // An endless tween stops at the end of its current cycle: delay 1, duration 2 and position 6
    // give play 5, cycle 2 and a final position of 7.
    position_ = delay_ + duration_ * static_cast<double>(cycle + 1);
    // Dead before any callback runs, so a callback that kills or completes
    // everything does not come back here.
    killed_ = true;
    // Keeps Halted false although killed_ is set, so a sequence can still drive its children to
    // the end. OnKilled must wait until after Apply, because Visit skips dead children.
    completing_ = true;
    Apply(cycle, 1.0, innerCallbacks);
    completing_ = false;
    OnKilled();
    completeFired_ = true;
    if (onComplete_) onComplete_();
}

void TweenCore::Kill() {
    if (killed_) return;
    killed_ = true;
    OnKilled();
}

void TweenCore::Rewind() {
    // started_ stays true, so replaying uses the start values read the first time.
    if (!started_ || killed_) return;
    position_ = 0.0;
    completeFired_ = false;
    OnRewind();
}

bool TweenCore::AdoptInto(TweenCore* parent) {
    // The last test prevents loops: if A sits in B, placing B into A walks up from A, finds B and
    // refuses.
    if (killed_ || parent_ || !parent || IsSelfOrAncestor(parent) || parent->IsSelfOrAncestor(this)) return false;
    parent_ = parent;
    return true;
}

bool TweenCore::IsSelfOrAncestor(const TweenCore* other) const {
    // True when `other` is this tween or one of the sequences around it.
    for (const TweenCore* t = this; t; t = t->parent_) {
        if (t == other) return true;
    }
    return false;
}

}  // namespace Engine
