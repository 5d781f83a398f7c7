/*
 * Forwards a handle's calls to the tween it refers to, if that is still active. Each operation
 * goes through Live, which locks the weak pointer and holds the core for the length of the call,
 * so a callback that drops the manager's reference cannot destroy it midway. On a dead tween,
 * settings do nothing and queries return false or 0.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

namespace Engine {

// IsActive also checks the enclosing sequences, so a child's handle goes dead together with its
// sequence.
std::shared_ptr<TweenCore> Tween::Live() const {
    std::shared_ptr<TweenCore> core = core_.lock();
    return (core && core->IsActive()) ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (auto core = Live()) core->SetEase(ease, overshootOrAmplitude, period);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Live()) core->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto core = Live()) core->SetLoops(count, type);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
    if (auto core = Live()) core->SetOnComplete(std::move(call));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> call) {
    if (auto core = Live()) core->SetOnUpdate(std::move(call));
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (auto core = Live()) core->SetUnscaled(unscaled);
    return *this;
}

Tween& Tween::SetGroup(TweenGroup group) {
    if (auto core = Live()) core->SetGroup(group);
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto core = Live()) core->SetTarget(target);
    return *this;
}

Tween& Tween::Pause() {
    if (auto core = Live()) core->SetPaused(true);
    return *this;
}

Tween& Tween::Play() {
    if (auto core = Live()) core->SetPaused(false);
    return *this;
}

void Tween::Kill(bool complete) {
    auto core = Live();
    if (!core) return;
    // TweenCore::Complete ignores a tween inside a sequence, so a nested one is killed instead,
    // without reaching its end values or firing OnComplete.
    if (complete && !core->nested()) {
        core->Complete(false);
    } else {
        core->Kill();
    }
}

void Tween::Complete(bool withInnerCallbacks) {
    if (auto core = Live()) core->Complete(withInnerCallbacks);
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
    auto core = Live();
    return core && !core->paused();
}

float Tween::Duration(bool includeLoops) const {
    auto core = Live();
    return core ? static_cast<float>(core->Duration(includeLoops)) : 0.0f;
}

float Tween::Elapsed(bool includeLoops) const {
    auto core = Live();
    return core ? static_cast<float>(core->Elapsed(includeLoops)) : 0.0f;
}

}  // namespace Engine
