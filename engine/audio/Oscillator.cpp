#include "engine/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace Engine {

Oscillator::Oscillator(Waveform waveform, int sampleRate)
    : waveform_(waveform), sampleRate_(static_cast<float>(sampleRate > 0 ? sampleRate : 1)) {}

float Oscillator::Next(float frequency) {
    const float sample = Shape(phase_);
    phase_ += frequency / sampleRate_;
    phase_ -= std::floor(phase_);
    return sample;
}

float Oscillator::Shape(float phase) const {
    switch (waveform_) {
        case Waveform::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * phase);
        case Waveform::Triangle:
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Saw:
            return 2.0f * phase - 1.0f;
    }
    return 0.0f;
}

}  // namespace Engine
