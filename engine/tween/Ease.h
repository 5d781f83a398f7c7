#pragma once

#include "engine/core/EnumNames.h"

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

template <>
struct Engine::EnumNames<Engine::Ease> {
    static constexpr EnumName<Engine::Ease> values[] = {
        {Engine::Ease::Unset, "Unset"},
        {Engine::Ease::Linear, "Linear"},
        {Engine::Ease::InSine, "InSine"},
        {Engine::Ease::OutSine, "OutSine"},
        {Engine::Ease::InOutSine, "InOutSine"},
        {Engine::Ease::InQuad, "InQuad"},
        {Engine::Ease::OutQuad, "OutQuad"},
        {Engine::Ease::InOutQuad, "InOutQuad"},
        {Engine::Ease::InCubic, "InCubic"},
        {Engine::Ease::OutCubic, "OutCubic"},
        {Engine::Ease::InOutCubic, "InOutCubic"},
        {Engine::Ease::InQuart, "InQuart"},
        {Engine::Ease::OutQuart, "OutQuart"},
        {Engine::Ease::InOutQuart, "InOutQuart"},
        {Engine::Ease::InQuint, "InQuint"},
        {Engine::Ease::OutQuint, "OutQuint"},
        {Engine::Ease::InOutQuint, "InOutQuint"},
        {Engine::Ease::InExpo, "InExpo"},
        {Engine::Ease::OutExpo, "OutExpo"},
        {Engine::Ease::InOutExpo, "InOutExpo"},
        {Engine::Ease::InCirc, "InCirc"},
        {Engine::Ease::OutCirc, "OutCirc"},
        {Engine::Ease::InOutCirc, "InOutCirc"},
        {Engine::Ease::InElastic, "InElastic"},
        {Engine::Ease::OutElastic, "OutElastic"},
        {Engine::Ease::InOutElastic, "InOutElastic"},
        {Engine::Ease::InBack, "InBack"},
        {Engine::Ease::OutBack, "OutBack"},
        {Engine::Ease::InOutBack, "InOutBack"},
        {Engine::Ease::InBounce, "InBounce"},
        {Engine::Ease::OutBounce, "OutBounce"},
        {Engine::Ease::InOutBounce, "InOutBounce"},
        {Engine::Ease::Flash, "Flash"},
        {Engine::Ease::InFlash, "InFlash"},
        {Engine::Ease::OutFlash, "OutFlash"},
        {Engine::Ease::InOutFlash, "InOutFlash"},
    };
};
