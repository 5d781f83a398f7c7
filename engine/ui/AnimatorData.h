#pragma once

#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace Engine {

// The plain data of an Animator: states, the small clips they play and the
// trigger transitions between them. Templates describe them field by field.

// What a track drives. Positions are anchored positions on UI objects (local
// positions elsewhere); Scale sets x and y together; Alpha is the alpha of
// the object's CanvasGroup, else of its graphic's colour.
enum class AnimatorProperty { PositionX = 0, PositionY = 1, ScaleX = 2, ScaleY = 3, Scale = 4, RotationZ = 5, Alpha = 6 };

struct AnimatorKey {
    float time = 0.0f;  // seconds from the clip's start
    float value = 0.0f;
};

struct AnimatorTrack {
    std::string path;  // the driven object below the animator's, "a/b"; "" is the animator's own
    AnimatorProperty property = AnimatorProperty::Scale;
    // Relative: values are added to the property's value when the state was entered.
    bool relative = false;
    Ease ease = Ease::Linear;  // between consecutive keys
    std::vector<AnimatorKey> keys;  // in time order
};

struct AnimatorClip {
    float duration = 0.0f;  // seconds; 0: the last key's time
    bool loop = false;
    std::vector<AnimatorTrack> tracks;

    float Length() const;
};

struct AnimatorTransition {
    std::string trigger;
    std::string to;  // state name
};

struct AnimatorState {
    std::string name;
    AnimatorClip clip;
    float speed = 1.0f;
    // When a clip that does not loop ends: the state to go to ("" stays at the end).
    std::string next;
    std::vector<AnimatorTransition> transitions;
};

}  // namespace Engine
