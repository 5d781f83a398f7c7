#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

class SequenceCore;

// A handle to a sequence: tweens and callbacks on one timeline, played as one
// tween (loops, ease, OnComplete, Kill like any tween). Build it in the frame
// it is made; once it plays it cannot change. A placed tween is driven by the
// sequence from then on. Make one with Tw::NewSequence().
class Sequence final : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core);

    // At the end of everything placed so far.
    Sequence& Append(const Tween& tween);
    // Together with the tween last appended or inserted.
    Sequence& Join(const Tween& tween);
    // At `atTime` seconds from the sequence's start.
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything placed so far `seconds` later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> call);
    Sequence& InsertCallback(float atTime, std::function<void()> call);

    // The settings of Tween, returning the sequence so building chains on.
    Sequence& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f) {
        Tween::SetEase(ease, overshootOrAmplitude, period);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetLoops(int count, LoopType type = LoopType::Restart) {
        Tween::SetLoops(count, type);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> call) {
        Tween::OnComplete(std::move(call));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> call) {
        Tween::OnUpdate(std::move(call));
        return *this;
    }
    Sequence& SetUpdate(bool unscaled) {
        Tween::SetUpdate(unscaled);
        return *this;
    }
    Sequence& SetGroup(TweenGroup group) {
        Tween::SetGroup(group);
        return *this;
    }
    Sequence& SetTarget(Object* target) {
        Tween::SetTarget(target);
        return *this;
    }

private:
    std::shared_ptr<SequenceCore> Editable() const;
};

}  // namespace Engine
