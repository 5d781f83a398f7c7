#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// A clip as a RIFF WAVE file: mono, 16-bit PCM, the clip's sample rate.
class WavFile final {
public:
    WavFile() = delete;

    static std::vector<uint8_t> Encode(const AudioClip& clip);
    // False with `error` set when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const AudioClip& clip, std::string& error);
};

}  // namespace Engine
