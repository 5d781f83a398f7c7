/*
 * Builds a timeline from child tweens and callbacks, then plays it by mapping its own eased time
 * onto them. Edits store absolute start times in items_ and are refused once Startup has run,
 * since Startup sorts the items and fixes the length. During play, Apply turns cycle and progress
 * into a time, Drive walks the items from the last time to the new one, and Visit seeks, rewinds
 * or fires an item. lastCycle_, lastTime_ and the touched flags carry state between steps until
 * OnRewind resets them.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// NaN would break the ordering the sort in Startup relies on, so non-finite and negative times
// become 0.
double ValidTime(double seconds) { return std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0; }
}  // namespace

SequenceCore::SequenceCore() : TweenCore(0.0) { SetBaseEase(Ease::Linear); }

bool SequenceCore::CanEdit() const {
    if (!started_ && !killed()) return true;
    Log::Error("tween: a sequence cannot change once it has started playing");
    return false;
}

bool SequenceCore::Place(double atTime, const std::shared_ptr<TweenCore>& tween) {
    // AdoptInto comes last because it sets the child's parent; a refused edit must leave the tween
    // free to be placed elsewhere.
    if (!CanEdit() || !tween || !tween->AdoptInto(this)) return false;
    items_.push_back(Item{ValidTime(atTime), tween, {}});
    Recalculate();
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    Recalculate();
    // Saved first because Place lengthens duration_. After a 2 s tween, appending a 1 s one gives
    // at = 2 and duration_ = 3, and a following Join also starts at 2.
    double at = duration_;
    if (!Place(at, tween)) return false;
    lastInsertTime_ = at;
    return true;
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) { return Place(lastInsertTime_, tween); }

bool SequenceCore::Insert(double atTime, const std::shared_ptr<TweenCore>& tween) {
    if (!Place(atTime, tween)) return false;
    lastInsertTime_ = ValidTime(atTime);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanEdit()) return false;
    Recalculate();
    // No item stands for a trailing gap, so the minimum length holds it: duration 3 plus an
    // interval of 1 gives 4, where the next Append starts.
    minimumLength_ = duration_ + ValidTime(seconds);
    Recalculate();
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanEdit()) return false;
    double shift = ValidTime(seconds);
    Recalculate();
    double before = duration_;
    for (Item& item : items_) item.start += shift;
    minimumLength_ = before + shift;
    lastInsertTime_ += shift;
    Recalculate();
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> call) {
    if (!CanEdit()) return false;
    Recalculate();
    items_.push_back(Item{duration_, nullptr, std::move(call)});
    return true;
}

bool SequenceCore::InsertCallback(double atTime, std::function<void()> call) {
    if (!CanEdit()) return false;
    double at = ValidTime(atTime);
    items_.push_back(Item{at, nullptr, std::move(call)});
    minimumLength_ = std::max(minimumLength_, at);
    Recalculate();
    return true;
}

void SequenceCore::Recalculate() {
    // Children's delays and loops may have been set after they were placed.
    double length = minimumLength_;
    for (const Item& item : items_) length = std::max(length, item.start + (item.tween ? item.tween->Span() : 0.0));
    duration_ = length;
}

void SequenceCore::Startup() {
    started_ = true;
    // Stable, so items with equal start times keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    Recalculate();
}

void SequenceCore::Apply(int64_t cycle, double progress, bool callbacks) {
    double time = duration_ * static_cast<double>(Eased(cycle, progress));
    // No cycle has played since creation or a rewind. Starting from -1 lets a callback at time 0
    // count as passed.
    if (lastCycle_ < 0) {
        lastTime_ = -1.0;
    } else if (cycle > lastCycle_) {
        // Finish the cycle that ended, then begin the new one.
        double end = Mirrored(lastCycle_) ? 0.0 : duration_;
        // With duration 2, a step from 1.9 to 0.1 of the next restart cycle drives 1.9 to 2,
        // rewinds the children, then drives -1 to 0.1.
        Drive(lastTime_, end, callbacks);
        if (Halted()) return;
        lastTime_ = end;
        // A yoyo cycle begins where the last one ended, so its children stay as they are and the
        // walk simply turns round.
        if (loopType() != LoopType::Yoyo) {
            RewindChildren();
            lastTime_ = -1.0;
        }
    } else if (cycle < lastCycle_) {
        RewindChildren();
        lastTime_ = -1.0;
    }
    lastCycle_ = cycle;
    Drive(lastTime_, time, callbacks);
    lastTime_ = time;
}

void SequenceCore::Drive(double from, double to, bool callbacks) {
    // Nothing edits items_ while the sequence plays, so references hold
    // across the callbacks; a callback that kills the sequence stops the walk.
    if (to >= from) {
        for (size_t i = 0; i < items_.size() && !Halted(); ++i) Visit(items_[i], from, to, true, callbacks);
    } else {
        for (size_t i = items_.size(); i-- > 0 && !Halted();) Visit(items_[i], from, to, false, callbacks);
    }
}

void SequenceCore::Visit(Item& item, double from, double to, bool forward, bool callbacks) {
    constexpr double eps = kTimeEpsilon;
    if (!item.tween) {
        // A callback fires once each time the timeline passes its time; the
        // epsilon keeps float frame steps from firing it a frame late.
        bool passed = forward ? (from < item.start - eps && item.start - eps <= to)
                              : (to < item.start + eps && item.start + eps <= from);
        if (passed && callbacks && item.callback) item.callback();
        return;
    }
    TweenCore& child = *item.tween;
    if (child.killed()) return;
    if (child.TargetLost()) {
        child.Kill();
        return;
    }
    if (to + eps < item.start) {
        // Before this child's place: it has not happened (yet, or any more).
        if (item.touched && !forward) {
            child.Rewind();
            item.touched = false;
        }
        return;
    }
    double local = std::clamp(to - item.start, 0.0, child.Span());
    // Exact comparison works because the clamp repeats the same bound: a child at 1 with span 2
    // gets 2 at times 4 and 5 alike.
    if (item.touched && local == item.lastLocal) return;  // finished children are not re-applied
    item.touched = true;
    item.lastLocal = local;
    child.Seek(local, callbacks);
}

void SequenceCore::RewindChildren() {
    // Last first, so the earliest start value wins when children share a property: after moves 0
    // to 5 and 5 to 9, this writes 5, then 0.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (!item.tween || !item.touched) continue;
        if (!item.tween->TargetLost()) item.tween->Rewind();
        item.touched = false;
    }
}

void SequenceCore::OnRewind() {
    RewindChildren();
    lastCycle_ = -1;
    lastTime_ = -1.0;
}

void SequenceCore::OnKilled() {
    for (Item& item : items_) {
        if (item.tween) item.tween->Kill();
    }
}

}  // namespace Engine
