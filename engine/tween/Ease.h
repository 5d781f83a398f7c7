#pragma once

namespace Engine {

// The easing curves, numbered as level data stores them.
enum class Ease {
    Unset = 0,  // the library default, OutQuad
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr int kEaseCount = 36;

// The ease stored as `number`; numbers outside the list read as Unset.
Ease EaseFromNumber(int number);

// Eased progress for progress t in [0, 1] (clamped; NaN reads as 0). Every
// ease gives exactly 0 at t = 0 and 1 at t = 1, except the flash family with
// an even number of flashes, which ends back at 0.
//  - Back eases: overshootOrAmplitude is the overshoot (1.70158 ≈ 10 %).
//  - Elastic eases: overshootOrAmplitude is the amplitude (below 1 reads as 1),
//    period the oscillation period in units of t (0 = 0.3, or 0.45 for InOut).
//  - Flash eases: overshootOrAmplitude is the number of flashes (its whole
//    part, at least 1: the default gives one); period in [-1, 1] weights the flashes towards the start (< 0)
//    or the end (> 0), 0 = every flash full height.
float Evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);

}  // namespace Engine
