#pragma once

#include <cstdint>

#include "engine/audio/Envelope.h"

namespace Engine {

// A shaped burst of noise for a SynthTrack: taps, steps, swishes and puffs.
// Times are seconds from the track's start; cutoffs in Hz (0: unfiltered).
struct NoiseBurst {
    float start = 0.0f;
    float gate = 0.05f;
    float volume = 0.3f;
    Envelope envelope{0.002f, 0.02f, 0.3f, 0.05f};
    float lowPassHz = 0.0f;
    float highPassHz = 0.0f;
    uint32_t seed = 1;
};

}  // namespace Engine
