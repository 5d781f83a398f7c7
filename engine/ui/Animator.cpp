/*
 * Plays keyframed clips on an object and those below it, one state at a time. A frame runs from
 * LateUpdate to Step, which takes at most one trigger transition, advances the clock, and has
 * Apply sample each track and write the value to its target. Enter is the one way into a state: it
 * resets the clock and records the starting values that relative tracks add to. Driven objects are
 * looked up by path on each use, so a missing one is skipped without an error.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Expects at least one key; Apply skips tracks without any. Outside the keys the first or last
// value holds. With linear easing, keys (0 s, 1) and (0.5 s, 3) give 2 at 0.25 s.
float Sample(const AnimatorTrack& track, float t) {
    const auto& keys = track.keys;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const AnimatorKey& a = keys[i];
        const AnimatorKey& b = keys[i + 1];
        // Past the first key, a time equal to a key's moves on to the next pair, so of two keys at
        // the same time the later one wins.
        if (t >= b.time) continue;
        float span = b.time - a.time;
        float u = span > 0.0f ? (t - a.time) / span : 1.0f;
        return a.value + (b.value - a.value) * Evaluate(track.ease, u);
    }
    return keys.back().value;
}
}  // namespace

float AnimatorClip::Length() const {
    // A set duration wins over the keys, so it can cut a clip short or hold the last values
    // longer.
    if (duration > 0.0f) return duration;
    float last = 0.0f;
    for (const AnimatorTrack& track : tracks) {
        for (const AnimatorKey& key : track.keys) last = std::max(last, key.time);
    }
    return last;
}

const AnimatorState* Animator::Find(std::string_view name) const {
    for (const AnimatorState& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) { triggers_.emplace(name); }

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

// Triggers stay as they are. Applying at once shows the first pose without waiting for the next
// step, and playing the current state restarts it.
void Animator::Play(std::string_view name) {
    const AnimatorState* state = Find(name);
    if (!state) {
        Log::Error("animator of " + gameObject().name() + ": no state \"" + std::string(name) + "\"");
        return;
    }
    Enter(*state);
    Apply(*state);
}

bool Animator::IsCurrentClipDone() const {
    const AnimatorState* state = Find(current_);
    return state && !state->clip.loop && time_ >= state->clip.Length();
}

GameObject* Animator::TrackTarget(const AnimatorTrack& track) const {
    if (track.path.empty()) return &gameObject();
    Transform* found = transform().Find(track.path);
    return found ? &found->gameObject() : nullptr;
}

float Animator::ReadProperty(GameObject& object, AnimatorProperty property) {
    Transform& t = object.transform();
    auto* rect = object.GetComponent<RectTransform>();
    switch (property) {
        case AnimatorProperty::PositionX:
            return rect ? rect->anchoredPosition().x : t.localPosition().x;
        case AnimatorProperty::PositionY:
            return rect ? rect->anchoredPosition().y : t.localPosition().y;
        case AnimatorProperty::ScaleX:
        case AnimatorProperty::Scale:
            return t.localScale().x;
        case AnimatorProperty::ScaleY:
            return t.localScale().y;
        case AnimatorProperty::RotationZ:
            return t.localEulerAngles().z;
        case AnimatorProperty::Alpha:
            if (auto* group = object.GetComponent<CanvasGroup>()) return group->alpha;
            if (auto* graphic = object.GetComponent<Graphic>()) return graphic->color().a;
            return 1.0f;
    }
    return 0.0f;
}

void Animator::WriteProperty(GameObject& object, AnimatorProperty property, float value) {
    Transform& t = object.transform();
    auto* rect = object.GetComponent<RectTransform>();
    auto position = [&](bool x) {
        // Reads the position afresh and changes one axis, so separate X and Y tracks can drive the
        // same object.
        Vec2 p = rect ? rect->anchoredPosition() : t.localPosition().xy();
        (x ? p.x : p.y) = value;
        if (rect) {
            rect->SetAnchoredPosition(p);
        } else {
            t.SetLocalPosition({p.x, p.y, t.localPosition().z});
        }
    };
    Vec3 s = t.localScale();
    switch (property) {
        case AnimatorProperty::PositionX:
            position(true);
            break;
        case AnimatorProperty::PositionY:
            position(false);
            break;
        case AnimatorProperty::ScaleX:
            t.SetLocalScale({value, s.y, s.z});
            break;
        case AnimatorProperty::ScaleY:
            t.SetLocalScale({s.x, value, s.z});
            break;
        case AnimatorProperty::Scale:
            t.SetLocalScale({value, value, s.z});
            break;
        case AnimatorProperty::RotationZ: {
            Vec3 e = t.localEulerAngles();
            t.SetLocalEulerAngles({e.x, e.y, value});
            break;
        }
        case AnimatorProperty::Alpha:
            if (auto* group = object.GetComponent<CanvasGroup>()) {
                group->alpha = value;
            } else if (auto* graphic = object.GetComponent<Graphic>()) {
                graphic->SetColor(graphic->color().WithAlpha(value));
            }
            break;
    }
}

// The old state's bases are put back first, while current_ and bases_ still belong together, and
// only then are the new ones read. When a state re-enters itself, a property with base 10 shifted
// by 3 returns to 10, so the new base is 10, not 13.
void Animator::Enter(const AnimatorState& state) {
    // Relative tracks of the state being left put their properties back, so
    // re-entering a shake mid-way does not drift.
    if (const AnimatorState* leaving = Find(current_)) {
        for (size_t i = 0; i < leaving->clip.tracks.size() && i < bases_.size(); ++i) {
            const AnimatorTrack& track = leaving->clip.tracks[i];
            if (!track.relative) continue;
            if (GameObject* target = TrackTarget(track)) WriteProperty(*target, track.property, bases_[i]);
        }
    }
    current_ = state.name;
    time_ = 0.0f;
    // One slot per track, absolute ones included, so a track's index finds its base. Slots stay 0
    // for absolute tracks and missing targets.
    bases_.assign(state.clip.tracks.size(), 0.0f);
    for (size_t i = 0; i < state.clip.tracks.size(); ++i) {
        const AnimatorTrack& track = state.clip.tracks[i];
        if (!track.relative) continue;
        if (GameObject* target = TrackTarget(track)) bases_[i] = ReadProperty(*target, track.property);
    }
}

// The first transition in list order whose trigger is set and whose state exists wins. Only its
// trigger is used up; others stay set for later steps.
bool Animator::TakeTrigger(const std::vector<AnimatorTransition>& transitions) {
    for (const AnimatorTransition& t : transitions) {
        auto set = triggers_.find(t.trigger);
        if (set == triggers_.end()) continue;
        const AnimatorState* target = Find(t.to);
        if (!target) {
            Log::Error("animator of " + gameObject().name() + ": transition to unknown state \"" + t.to + "\"");
            continue;
        }
        triggers_.erase(set);
        Enter(*target);
        return true;
    }
    return false;
}

void Animator::Apply(const AnimatorState& state) const {
    const AnimatorClip& clip = state.clip;
    const float length = clip.Length();
    float t = time_;
    if (clip.loop && length > 0.0f) {
        // At 5 s a looping 2 s clip samples 1 s, while one that does not loop holds at 2 s. The
        // length check avoids fmod by zero, which gives NaN.
        t = std::fmod(t, length);
    } else {
        t = std::min(t, length);
    }
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimatorTrack& track = clip.tracks[i];
        if (track.keys.empty()) continue;
        GameObject* target = TrackTarget(track);
        if (!target) continue;
        float value = Sample(track, t);
        if (track.relative && i < bases_.size()) value += bases_[i];
        WriteProperty(*target, track.property, value);
    }
}

void Animator::Step(float seconds) {
    if (current_.empty() || !Find(current_)) {
        const AnimatorState* start = Find(defaultState);
        if (!start) return;
        Enter(*start);
    }
    // One transition per step, any-state ones first.
    if (!TakeTrigger(anyStateTransitions)) TakeTrigger(Find(current_)->transitions);
    // Looked up again because a transition may just have changed the state.
    const AnimatorState* state = Find(current_);
    const float length = state->clip.Length();
    time_ += std::max(0.0f, seconds * speed * state->speed);
    Apply(*state);
    // The end pose is written before the next state takes over, so absolute properties which that
    // state does not drive keep their final values. The next clip starts at 0; any overshoot is
    // dropped.
    if (!state->clip.loop && time_ >= length && !state->next.empty()) {
        if (const AnimatorState* next = Find(state->next)) {
            Enter(*next);
            Apply(*next);
        } else {
            Log::Error("animator of " + gameObject().name() + ": no next state \"" + state->next + "\"");
        }
    }
}

void Animator::OnEnable() {
    triggers_.clear();
    // Emptying current_ and bases_ keeps Enter from writing back values recorded before the
    // animator was enabled again.
    current_.clear();
    bases_.clear();
    const AnimatorState* start = Find(defaultState);
    if (!start && !states.empty()) {
        if (!defaultState.empty()) {
            Log::Error("animator of " + gameObject().name() + ": no default state \"" + defaultState + "\"");
        }
        // Falls back to the first state listed; Step tries defaultState alone.
        start = &states.front();
    }
    if (!start) return;
    Enter(*start);
    Apply(*start);
}

void Animator::LateUpdate() {
    const Time& time = World::Current().time();
    Step(unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

}  // namespace Engine
