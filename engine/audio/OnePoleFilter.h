#pragma once

namespace Engine {

// The simplest smoothing filter: a low pass softens a tone's edges, a high
// pass (what the low pass removes) thins noise into hiss. A cutoff of 0 or
// less lets everything through.
class OnePoleFilter final {
public:
    enum class Kind { LowPass, HighPass };

    OnePoleFilter(Kind kind, float cutoffHz, int sampleRate);

    float Process(float sample);

private:
    Kind kind_;
    float coefficient_;  // share of the new sample taken each step; 1: no filtering
    float low_ = 0.0f;
};

}  // namespace Engine
