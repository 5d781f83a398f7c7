/*
 * Renders notes and noise bursts into one float buffer and turns it into a 16-bit clip. Each Add
 * builds its own oscillator or noise source and filters, then sums its samples in through Mix, so
 * sounds overlap freely and may exceed 1 until ToClip scales the whole buffer.
 */
#include "engine/audio/SynthTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/audio/NoiseSource.h"
#include "engine/audio/OnePoleFilter.h"
#include "engine/audio/Oscillator.h"

namespace Engine {

namespace {

constexpr float kEndFadeSeconds = 0.004f;
constexpr float kTwoPi = 6.28318530718f;

// Even steps in pitch from `from` to `to` as `along` goes from 0 to 1.
float Glide(float from, float to, float along) { return from * std::pow(to / from, std::clamp(along, 0.0f, 1.0f)); }

// The pitch at t seconds into the note. Equal times give equal ratios, so a glide from 400 to 1600
// Hz passes 800 Hz halfway through the gate. A usable midFrequency splits the gate into two such
// glides, and after the gate the end frequency holds because Glide clamps.
float GlideAt(const SynthNote& note, float t) {
    if (note.endFrequency <= 0.0f || note.gate <= 0.0f) return note.frequency;
    const float along = t / note.gate;
    if (note.midFrequency <= 0.0f || note.midAt <= 0.0f || note.midAt >= 1.0f) {
        return Glide(note.frequency, note.endFrequency, along);
    }
    if (along < note.midAt) return Glide(note.frequency, note.midFrequency, along / note.midAt);
    return Glide(note.midFrequency, note.endFrequency, (along - note.midAt) / (1.0f - note.midAt));
}

}  // namespace

SynthTrack::SynthTrack(int sampleRate, float seconds, bool loops)
    : sampleRate_(sampleRate > 0 ? sampleRate : 1),
      loops_(loops),
      samples_(static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate_)), 0.0f) {}

void SynthTrack::Add(const SynthNote& note) {
    Oscillator oscillator(note.waveform, sampleRate_);
    OnePoleFilter filter(OnePoleFilter::Kind::LowPass, note.lowPassHz, sampleRate_);
    const long first = SampleAt(note.start);
    // The release rings on after the gate, so the count covers both: 0.1 s + 0.08 s at 44100 Hz is
    // 7938 samples.
    const long count = SampleAt(note.gate + note.envelope.release);
    const float step = 1.0f / static_cast<float>(sampleRate_);
    const float nyquist = 0.5f * static_cast<float>(sampleRate_);
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * step;
        float frequency = GlideAt(note, t);
        if (note.vibratoHz > 0.0f) frequency *= 1.0f + note.vibratoDepth * std::sin(kTwoPi * note.vibratoHz * t);
        // A tone above half the sample rate would fold back as a wrong, lower one.
        const float tone = oscillator.Next(frequency);
        // The oscillator has already stepped and the filter is fed 0, so both run on unbroken when
        // the pitch comes back below the limit.
        const float sample = filter.Process(frequency < nyquist ? tone : 0.0f);
        Mix(first + i, sample * note.volume * note.envelope.At(t, note.gate));
    }
}

void SynthTrack::Add(const NoiseBurst& burst) {
    NoiseSource noise(burst.seed);
    OnePoleFilter low(OnePoleFilter::Kind::LowPass, burst.lowPassHz, sampleRate_);
    OnePoleFilter high(OnePoleFilter::Kind::HighPass, burst.highPassHz, sampleRate_);
    const long first = SampleAt(burst.start);
    const long count = SampleAt(burst.gate + burst.envelope.release);
    const float step = 1.0f / static_cast<float>(sampleRate_);
    for (long i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * step;
        const float sample = high.Process(low.Process(noise.Next()));
        Mix(first + i, sample * burst.volume * burst.envelope.At(t, burst.gate));
    }
}

std::shared_ptr<const AudioClip> SynthTrack::ToClip(std::string name, float peak) const {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // Quiet tracks are raised just as loud ones are lowered: a loudest sample of 2.0 with a peak
    // of 0.8 gives 0.4. A silent track gets 0 instead of a division by zero.
    const float scale = loudest > 0.0f ? std::clamp(peak, 0.0f, 1.0f) / loudest : 0.0f;
    const size_t size = samples_.size();
    // A loop has to meet its own start at full level, so it gets no fade. At 44100 Hz the fade is
    // 176 samples, or the whole clip if that is shorter.
    const size_t fade = loops_ ? 0 : std::min(size, static_cast<size_t>(kEndFadeSeconds * sampleRate_));
    std::vector<int16_t> pcm(size);
    for (size_t i = 0; i < size; ++i) {
        float value = samples_[i] * scale;
        // The last sample is multiplied by 0: a fade of 4 samples uses 0.75, 0.5, 0.25 and 0.
        if (i + fade >= size && fade > 0) value *= static_cast<float>(size - 1 - i) / static_cast<float>(fade);
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    }
    return AudioClip::Make(std::move(name), sampleRate_, std::move(pcm));
}

void SynthTrack::Mix(long index, float value) {
    const long size = static_cast<long>(samples_.size());
    // An empty buffer must return here, as the modulo below would divide by zero.
    if (size == 0 || index < 0) return;
    if (index >= size) {
        if (!loops_) return;
        // In a loop of 1000 samples, index 2300 is added to sample 300.
        index %= size;
    }
    samples_[static_cast<size_t>(index)] += value;
}

long SynthTrack::SampleAt(float seconds) const {
    return static_cast<long>(std::lround(std::max(0.0f, seconds) * static_cast<float>(sampleRate_)));
}

}  // namespace Engine
