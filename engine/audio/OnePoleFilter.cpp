/*
 * Smooths samples by moving low_ part of the way towards each new one.
 */
#include "engine/audio/OnePoleFilter.h"

#include <cmath>
#include <numbers>

namespace Engine {

OnePoleFilter::OnePoleFilter(Kind kind, float cutoffHz, int sampleRate) : kind_(kind), coefficient_(1.0f) {
    if (cutoffHz > 0.0f && sampleRate > 0) {
        // A cutoff of 1000 Hz at 44100 samples per second gives about 0.133.
        coefficient_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / static_cast<float>(sampleRate));
    }
}

float OnePoleFilter::Process(float sample) {
    low_ += coefficient_ * (sample - low_);
    if (kind_ == Kind::LowPass) return low_;
    // With a coefficient of 1, low_ equals the sample and the difference would be silence.
    return coefficient_ >= 1.0f ? sample : sample - low_;
}

}  // namespace Engine
