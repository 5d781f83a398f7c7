/*
 * Holds a sound's samples with their rate and works out its length in seconds from the two.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace Engine {

// A rate of zero or less becomes 1, so length() never divides by zero.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, int sampleRate, std::vector<int16_t> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

float AudioClip::length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }

}  // namespace Engine
