/*
 * Writes the game's clips out as WAV files and prints a line about each. The clips are taken in
 * the order of Names(), and the first that cannot be written ends the export, leaving the files
 * before it on disk.
 */
#include "app/SoundExport.h"

#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/WavFile.h"
#include "game/audio/GameClips.h"

namespace App {

namespace {

// Peak level as a fraction of 32767: an empty clip gives 0, and a sample of -32768 gives a hair
// over 1.
float Peak(const Engine::AudioClip& clip) {
    int loudest = 0;
    for (int16_t sample : clip.samples()) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    return static_cast<float>(loudest) / 32767.0f;
}

}  // namespace

bool SoundExport::Write(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is no error to create_directories, so its return value is not
    // used.
    if (ec || !std::filesystem::is_directory(folder)) {
        error = "cannot use the folder " + folder + (ec ? ": " + ec.message() : "");
        return false;
    }
    for (const std::string& name : Halvex::Plink::GameClips::Names()) {
        const Halvex::Plink::GameClips::Clip clip = Halvex::Plink::GameClips::Get(name);
        const std::filesystem::path path = std::filesystem::path(folder) / (name + ".wav");
        if (!Engine::WavFile::Write(path, *clip, error)) return false;
        std::printf("%-22s %6.2f s  peak %.2f\n", (name + ".wav").c_str(), clip->length(), Peak(*clip));
    }
    return true;
}

}  // namespace App
