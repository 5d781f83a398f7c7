#include "engine/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {

// Rounds off the jump of a square or saw over the one sample it falls in, so
// its harmonics above half the sample rate do not fold back as a buzz.
float PolyBlep(float phase, float step) {
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, int sampleRate)
    : waveform_(waveform), sampleRate_(static_cast<float>(sampleRate > 0 ? sampleRate : 1)) {}

float Oscillator::Next(float frequency) {
    const float step = frequency / sampleRate_;
    const float sample = Shape(phase_, step);
    phase_ += step;
    phase_ -= std::floor(phase_);
    return sample;
}

float Oscillator::Shape(float phase, float step) const {
    switch (waveform_) {
        case Waveform::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Waveform::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Waveform::Square: {
            const float half = phase < 0.5f ? phase + 0.5f : phase - 0.5f;
            return (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) - PolyBlep(half, step);
        }
        case Waveform::Saw:
            return 2.0f * phase - 1.0f - PolyBlep(phase, step);
    }
    return 0.0f;
}

}  // namespace Engine
