/*
 * Maps linear progress to eased progress with closed formulas and no stored state. Evaluate
 * settles both ends exactly and passes only progress strictly between 0 and 1 to the formula
 * switch, so the formulas may be slightly off at the ends. The last two parameters change meaning
 * with the family: overshoot for back, amplitude and period for elastic, count and weight for
 * flash.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal curvature, where k is d squared, so the first reaches 1 at t = 1/d. Each
// later one is centred on its own interval and raised until its edges touch 1 again: at t = 2/d
// the second gives k * (0.5/d)² + 0.75 = 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

// Amplitude below 1 cannot reach the end value; it reads as 1.
struct ElasticShape {
    float amplitude;
    float period;
    float phase;
};

// The phase makes amplitude * sin(-phase * 2π / period) equal -1, which cancels the + 1 in
// OutElastic at t = 0. For amplitude 2, asin(0.5) is π/6 and the phase is period / 12; for
// amplitude 1 it is period / 4. A zero or negative period takes the default.
ElasticShape Elastic(float amplitude, float period, float defaultPeriod) {
    if (period <= 0.0f) period = defaultPeriod;
    if (amplitude < 1.0f) return {1.0f, period, period / 4.0f};
    return {amplitude, period, period / kTwoPi * std::asin(1.0f / amplitude)};
}

float InElastic(float t, float amplitude, float period) {
    ElasticShape e = Elastic(amplitude, period, 0.3f);
    // Progress now runs from -1 to 0, so the envelope grows from 2^-10 to 1 as the end nears.
    t -= 1.0f;
    return -(e.amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - e.phase) * kTwoPi / e.period));
}

float OutElastic(float t, float amplitude, float period) {
    ElasticShape e = Elastic(amplitude, period, 0.3f);
    return e.amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - e.phase) * kTwoPi / e.period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    ElasticShape e = Elastic(amplitude, period, 0.45f);
    // Maps progress to -1..1: the wave grows before the middle and decays after it. Both branches
    // give 0.5 at the middle, so the curve has no jump there.
    t = t * 2.0f - 1.0f;
    float wave = std::sin((t - e.phase) * kTwoPi / e.period);
    if (t < 0.0f) return -0.5f * (e.amplitude * std::pow(2.0f, 10.0f * t) * wave);
    return e.amplitude * std::pow(2.0f, -10.0f * t) * wave * 0.5f + 1.0f;
}

float InOutPower(float t, float power) {
    if (t < 0.5f) return 0.5f * std::pow(2.0f * t, power);
    return 1.0f - 0.5f * std::pow(2.0f - 2.0f * t, power);
}

// The flash family swings between 0 and 1 `flashes` times, each swing shaped
// by `shape`; odd counts end on 1, even counts back on 0.
// The count is the whole part of the overshoot, so the default overshoot
// (1.70158) gives one flash and ends on 1 like every other ease.
int FlashCount(float overshoot) {
    // Negated so that NaN also gives one flash.
    if (!(overshoot >= 1.0f)) return 1;
    // The small addition lets a count just under a whole number, such as 2.9995, still read as 3.
    // The cap comes before the cast because converting a huge or infinite float to int is
    // undefined.
    return static_cast<int>(std::min(std::floor(overshoot + 1e-3f), 1000.0f));
}

template <class Shape>
float FlashEase(float t, float overshoot, float period, Shape shape) {
    int n = FlashCount(overshoot);
    float x = t * static_cast<float>(n);
    // Swing index and position within it: 3 flashes at t = 0.5 give x = 1.5, so k = 1 and u = 0.5.
    // The min keeps k on the last swing if the product rounds up to n.
    int k = std::min(static_cast<int>(x), n - 1);
    float u = x - static_cast<float>(k);
    // Even swings rise and odd ones fall, so neighbouring swings meet at 1 or 0.
    float raw = (k % 2 == 0) ? shape(u) : 1.0f - shape(u);
    float weight = std::clamp(period, -1.0f, 1.0f);
    // Pull the swings towards the final value as time runs (period > 0), or
    // keep the early ones shallow (period < 0); the ends stay exact.
    if (weight > 0.0f) {
        float end = (n % 2 == 1) ? 1.0f : 0.0f;
        return raw + (end - raw) * weight * t;
    }
    // At weight -1 the factor is t itself: a peak at t = 0.25 reaches only 0.25.
    if (weight < 0.0f) return raw * (1.0f + weight * (1.0f - t));
    return raw;
}

float Linear01(float u) { return u; }
float InQuad01(float u) { return u * u; }
float OutQuad01(float u) { return u * (2.0f - u); }
float InOutQuad01(float u) { return InOutPower(u, 2.0f); }

// Expects t strictly inside (0, 1). InExpo, for example, would give 2^-10 at t = 0 instead of 0.
float EvaluateInside(Ease ease, float t, float s, float period) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::Unset:
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return InOutPower(t, 2.0f);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return InOutPower(t, 3.0f);
        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return InOutPower(t, 4.0f);
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint: return InOutPower(t, 5.0f);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
            return 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InElastic: return InElastic(t, s, period);
        case Ease::OutElastic: return OutElastic(t, s, period);
        case Ease::InOutElastic: return InOutElastic(t, s, period);
        // Negative while t < s / (s + 1), about 0.63 for the default overshoot; this is the pull
        // back before the move.
        case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            // Each half is scaled to half height, which would also halve the overshoot. The larger
            // factor makes up for it: 1.70158 becomes about 2.595, whose dip of about 0.2 halves
            // to about 0.1, as in InBack.
            float k = s * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return InBounce(t * 2.0f) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::Flash: return FlashEase(t, s, period, Linear01);
        case Ease::InFlash: return FlashEase(t, s, period, InQuad01);
        case Ease::OutFlash: return FlashEase(t, s, period, OutQuad01);
        case Ease::InOutFlash: return FlashEase(t, s, period, InOutQuad01);
    }
    return t * (2.0f - t);  // a number outside the list: the default
}

bool IsFlash(Ease ease) {
    return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash || ease == Ease::InOutFlash;
}

}  // namespace

// The range check comes before the cast, so table lookups by the result stay within the listed
// values.
Ease EaseFromNumber(int number) {
    if (number < 0 || number >= kEaseCount) return Ease::Unset;
    return static_cast<Ease>(number);
}

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Exact ends, whatever rounding the formulas carry there.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) {
        // An even count finishes on a falling swing, so 2 flashes end at 0 and 3 end at 1.
        if (IsFlash(ease)) return FlashCount(overshootOrAmplitude) % 2 == 1 ? 1.0f : 0.0f;
        return 1.0f;
    }
    return EvaluateInside(ease, t, overshootOrAmplitude, period);
}

}  // namespace Engine
