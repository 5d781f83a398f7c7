#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound held in memory: mono 16-bit PCM at `sampleRate` samples per
// second. Clips are shared and never change once made, so a backend may
// cache what it converts from one by its address.
class AudioClip final {
public:
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

    static std::shared_ptr<const AudioClip> Make(std::string name, int sampleRate, std::vector<int16_t> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Seconds.
    float length() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<int16_t> samples_;
};

}  // namespace Engine
