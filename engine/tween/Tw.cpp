/*
 * Makes the engine's tweens and registers them with the TweenManager. Transform functions build
 * getter and setter closures, wrap them in a core and pass it through AddFor, which ties it to the
 * GameObject; the To functions and FadeAlpha go through AddValue with an optional target. The
 * manager owns the core, and the caller gets a handle that does not keep it alive. NewSequence
 * registers an empty timeline for the caller to fill before it starts playing.
 */
#include "engine/tween/Tw.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/JumpTweener.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/ShakeTweener.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTweener.h"

namespace Engine::Tw {

namespace {

// Transform tweens reach the transform through a plain pointer: the tween's
// target is the transform's GameObject, and a tween whose target is gone is
// killed before it touches anything.
template <class Core>
Tween AddFor(Transform& transform, std::shared_ptr<Core> core) {
    // The target is set before the core is registered, so the manager never holds a transform
    // tween without it. The closures keep a bare pointer, which makes this link essential.
    core->SetTarget(&transform.gameObject());
    return TweenManager::Get().Add(core);
}

// T is deduced from the std::function arguments, so callers holding lambdas or nullptr must name
// it. A null target is allowed: the core then counts as having none, and TargetLost stays false.
template <class T>
Tween AddValue(std::function<T()> getter, std::function<void(T)> setter, T to, float seconds, Object* target) {
    auto core = std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), to, seconds);
    core->SetTarget(target);
    return TweenManager::Get().Add(core);
}

std::function<Vec3()> WorldPosition(Transform& t) {
    // Captures the address by value, because the closure outlives the reference parameter it was
    // made from.
    return [tr = &t] { return tr->position(); };
}
std::function<void(Vec3)> SetWorldPosition(Transform& t) {
    return [tr = &t](Vec3 p) { tr->SetPosition(p); };
}
std::function<Vec3()> LocalPosition(Transform& t) {
    return [tr = &t] { return tr->localPosition(); };
}
std::function<void(Vec3)> SetLocalPosition(Transform& t) {
    return [tr = &t](Vec3 p) { tr->SetLocalPosition(p); };
}

enum class Axis { X, Y };

// One axis of the world or local position; the others stay as they are at each step.
Tween MoveAxis(Transform& transform, Axis axis, bool local, float to, float seconds) {
    Transform* t = &transform;
    auto get = [t, axis, local] {
        Vec3 p = local ? t->localPosition() : t->position();
        return axis == Axis::X ? p.x : p.y;
    };
    auto set = [t, axis, local](float v) {
        // Reads the position afresh at each step instead of keeping the one from the start, so a
        // MoveX and a MoveY can run together on one transform. From (1, 2, 3), an x step to 4
        // writes (4, 2, 3); if y has since become 5, the next step keeps 5.
        Vec3 p = local ? t->localPosition() : t->position();
        (axis == Axis::X ? p.x : p.y) = v;
        if (local) {
            t->SetLocalPosition(p);
        } else {
            t->SetPosition(p);
        }
    };
    // The lambdas convert to the tweener's accessor types here. They hold t, axis and local by
    // value, so nothing refers to this function's locals once it returns.
    return AddFor(transform, std::make_shared<ValueTweener<float>>(get, set, to, seconds));
}

}  // namespace

Tween Move(Transform& transform, Vec3 to, float seconds) {
    // Start values are not read here: the getter runs when the tween first plays, so moves made
    // during the delay are taken into account.
    return AddFor(transform, std::make_shared<ValueTweener<Vec3>>(WorldPosition(transform), SetWorldPosition(transform),
                                                                  to, seconds));
}

Tween MoveLocal(Transform& transform, Vec3 to, float seconds) {
    return AddFor(transform, std::make_shared<ValueTweener<Vec3>>(LocalPosition(transform), SetLocalPosition(transform),
                                                                  to, seconds));
}

Tween MoveX(Transform& transform, float x, float seconds) { return MoveAxis(transform, Axis::X, false, x, seconds); }
Tween MoveY(Transform& transform, float y, float seconds) { return MoveAxis(transform, Axis::Y, false, y, seconds); }
Tween MoveLocalX(Transform& transform, float x, float seconds) {
    return MoveAxis(transform, Axis::X, true, x, seconds);
}
Tween MoveLocalY(Transform& transform, float y, float seconds) {
    return MoveAxis(transform, Axis::Y, true, y, seconds);
}

Tween Scale(Transform& transform, Vec3 to, float seconds) {
    Transform* t = &transform;
    return AddFor(transform, std::make_shared<ValueTweener<Vec3>>([t] { return t->localScale(); },
                                                                  [t](Vec3 s) { t->SetLocalScale(s); }, to, seconds));
}

// Vec3{to, to, to} selects the vector overload, so both forms share one pair of accessors.
Tween Scale(Transform& transform, float to, float seconds) { return Scale(transform, Vec3{to, to, to}, seconds); }

Tween Rotate(Transform& transform, Vec3 toEuler, float seconds) {
    Transform* t = &transform;
    auto core = std::make_shared<ValueTweener<Vec3>>([t] { return t->eulerAngles(); },
                                                     [t](Vec3 e) { t->SetEulerAngles(e); }, toEuler, seconds);
    // Must be set on the concrete core before AddFor, whose returned handle has no such setting.
    // With it, going from 10 to 350 degrees turns by -20 and not by +340.
    core->SetShortestAngles(true);
    return AddFor(transform, core);
}

Tween RotateLocal(Transform& transform, Vec3 toEuler, float seconds) {
    Transform* t = &transform;
    auto core = std::make_shared<ValueTweener<Vec3>>([t] { return t->localEulerAngles(); },
                                                     [t](Vec3 e) { t->SetLocalEulerAngles(e); }, toEuler, seconds);
    // As in Rotate, but the accessors work on angles relative to the parent.
    core->SetShortestAngles(true);
    return AddFor(transform, core);
}

Tween Jump(Transform& transform, Vec3 to, float power, int jumps, float seconds) {
    return AddFor(transform, std::make_shared<JumpTweener>(WorldPosition(transform), SetWorldPosition(transform), to,
                                                           power, jumps, seconds));
}

Tween JumpLocal(Transform& transform, Vec3 to, float power, int jumps, float seconds) {
    return AddFor(transform, std::make_shared<JumpTweener>(LocalPosition(transform), SetLocalPosition(transform), to,
                                                           power, jumps, seconds));
}

Tween Shake(Transform& transform, float seconds, Vec3 strength, int vibrato, float randomness) {
    // World position is both read and written, so the shake comes home to the world point it
    // started from, even if the parent has moved meanwhile.
    return AddFor(transform, std::make_shared<ShakeTweener>(WorldPosition(transform), SetWorldPosition(transform),
                                                            strength, vibrato, randomness, seconds));
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float seconds, Object* target) {
    return AddValue(std::move(getter), std::move(setter), to, seconds, target);
}

Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float seconds, Object* target) {
    return AddValue(std::move(getter), std::move(setter), to, seconds, target);
}

Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float seconds, Object* target) {
    return AddValue(std::move(getter), std::move(setter), to, seconds, target);
}

Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float seconds, Object* target) {
    return AddValue(std::move(getter), std::move(setter), to, seconds, target);
}

Tween FadeAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float toAlpha, float seconds,
                Object* target) {
    // Wrapping an empty std::function in a lambda would give a non-empty one that throws
    // std::bad_function_call when called. Passing nullptr on keeps the missing accessors visible
    // to the tweener as empty.
    if (!getter || !setter) return AddValue<float>(nullptr, nullptr, toAlpha, seconds, target);
    auto alpha = [getter] { return getter().a; };
    // Takes the current colour at each step and replaces only its alpha, so a tint applied during
    // the fade survives. Both lambdas need the getter, so each holds its own copy.
    auto setAlpha = [getter, setter](float a) { setter(getter().WithAlpha(a)); };
    return AddValue<float>(alpha, setAlpha, toAlpha, seconds, target);
}

Sequence NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    // Add's plain Tween handle is dropped because callers need the Sequence kind. Registration
    // must come before the return, as the local shared_ptr goes away with this call.
    TweenManager::Get().Add(core);
    return Sequence(core);
}

// These four reach tweens whose handles the caller does not hold, on whichever manager Get returns
// at the time of the call.
void KillAll(bool complete) { TweenManager::Get().KillAll(complete); }
void KillAll(TweenGroup group, bool complete) { TweenManager::Get().KillAll(group, complete); }
void KillGroups(std::initializer_list<TweenGroup> groups, bool complete) {
    TweenManager::Get().KillGroups(groups, complete);
}
size_t KillTweensOf(const Object* target, bool complete) { return TweenManager::Get().KillTweensOf(target, complete); }

}  // namespace Engine::Tw
