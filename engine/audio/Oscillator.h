#pragma once

namespace Engine {

enum class Waveform { Sine, Triangle, Square, Saw };

// One periodic voice. The phase runs on between samples, so a frequency that
// changes from sample to sample (glides, vibrato) never jumps. Squares and
// saws are band-limited.
class Oscillator final {
public:
    Oscillator(Waveform waveform, int sampleRate);

    // The next sample in [-1, 1] at `frequency` Hz.
    float Next(float frequency);

private:
    float Shape(float phase, float step) const;  // step: cycles per sample

    Waveform waveform_;
    float sampleRate_;
    float phase_ = 0.0f;  // in cycles, [0, 1)
};

}  // namespace Engine
