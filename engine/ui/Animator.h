#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/AnimatorData.h"

namespace Engine {

class GameObject;

// A small state machine of clips, as UI animations use: named states, a
// default one, triggers that move between them. A trigger stays set until
// a transition from the current state (or from any state) uses it, or it
// is reset. Clips are evaluated after Update (in LateUpdate), so a trigger
// set during Update shows the same frame. Enabling the animator starts it
// over in its default state.
class Animator final : public Component {
public:
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // taken from whatever state is current
    bool unscaledTime = false;  // true: real time, unaffected by the time scale
    float speed = 1.0f;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // Enters `state` from its start at once; an unknown name is an error on stderr and changes nothing.
    void Play(std::string_view state);

    const std::string& GetCurrentStateName() const { return current_; }
    bool IsInState(std::string_view name) const { return current_ == name; }
    // Seconds into the current state's clip.
    float stateTime() const { return time_; }
    // True once a clip that does not loop has reached its end.
    bool IsCurrentClipDone() const;

    // Takes transitions, advances the clip by `seconds` (times the speeds) and applies it.
    void Step(float seconds);

    void OnEnable() override;
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs<Animator>(); }

private:
    const AnimatorState* Find(std::string_view name) const;
    void Enter(const AnimatorState& state);
    bool TakeTrigger(const std::vector<AnimatorTransition>& transitions);
    void Apply(const AnimatorState& state) const;
    GameObject* TrackTarget(const AnimatorTrack& track) const;
    static float ReadProperty(GameObject& object, AnimatorProperty property);
    static void WriteProperty(GameObject& object, AnimatorProperty property, float value);

    std::string current_;
    float time_ = 0.0f;
    std::set<std::string, std::less<>> triggers_;
    std::vector<float> bases_;  // per track of the current state: its value on entry
};

}  // namespace Engine
