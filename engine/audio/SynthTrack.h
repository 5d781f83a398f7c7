#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NoiseBurst.h"
#include "engine/audio/SynthNote.h"

namespace Engine {

// A buffer that notes and noise are mixed into, then made into a clip. The
// same notes give the same clip, sample for sample. A looping track folds
// whatever rings past its end back onto its start, so the clip repeats
// without a click.
class SynthTrack final {
public:
    SynthTrack(int sampleRate, float seconds, bool loops = false);

    void Add(const SynthNote& note);
    void Add(const NoiseBurst& burst);

    int sampleRate() const { return sampleRate_; }
    std::span<const float> samples() const { return samples_; }

    // Scaled so the loudest sample reaches `peak` of full scale; a one-shot
    // fades over its last few milliseconds so it never ends on a step.
    std::shared_ptr<const AudioClip> ToClip(std::string name, float peak = 0.8f) const;

private:
    void Mix(long index, float value);
    long SampleAt(float seconds) const;

    int sampleRate_;
    bool loops_;
    std::vector<float> samples_;
};

}  // namespace Engine
