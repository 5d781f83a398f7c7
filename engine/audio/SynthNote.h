#pragma once

#include "engine/audio/Envelope.h"
#include "engine/audio/Oscillator.h"

namespace Engine {

// One pitched note for a SynthTrack. Times are seconds from the track's
// start, frequencies Hz, volume a linear level (1: full scale).
struct SynthNote {
    float start = 0.0f;
    float gate = 0.1f;           // held this long, then released
    float frequency = 440.0f;
    float endFrequency = 0.0f;   // glides to this by the end of the gate; 0: no glide
    float midFrequency = 0.0f;   // with a glide: through this first, at midAt of the gate; 0: straight
    float midAt = 0.5f;
    float volume = 0.5f;
    Waveform waveform = Waveform::Sine;
    Envelope envelope;
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;   // share of the frequency it wavers by
    float lowPassHz = 0.0f;      // 0: unfiltered
};

}  // namespace Engine
