/*
 * Builds a WAV file in memory and can write it to disk. Encode puts out the header fields in their
 * fixed order and then the samples; numbers are split by shifting, so the bytes do not depend on
 * the host's byte order.
 */
#include "engine/audio/WavFile.h"

#include <fstream>
#include <string_view>

namespace Engine {

namespace {

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));  // little-endian
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(static_cast<uint8_t>(c));
}

}  // namespace

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip) {
    constexpr uint32_t kChannels = 1;
    constexpr uint32_t kBytesPerSample = 2;
    const auto rate = static_cast<uint32_t>(clip.sampleRate());
    const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * kBytesPerSample);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes of the 44-byte header.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, kChannels, 2);
    Put(out, rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample: 88200, 2 and 16 for a
    // 44100 Hz clip.
    Put(out, rate * kChannels * kBytesPerSample, 4);
    Put(out, kChannels * kBytesPerSample, 2);
    Put(out, 8 * kBytesPerSample, 2);
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (int16_t sample : clip.samples()) Put(out, static_cast<uint16_t>(sample), 2);
    return out;
}

bool WavFile::Write(const std::filesystem::path& path, const AudioClip& clip, std::string& error) {
    const std::vector<uint8_t> bytes = Encode(clip);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Buffered bytes may fail to reach the disk only at this point, so the file is closed before
    // the last check. A failed open or write leaves the stream failed and ends at the same error.
    if (file) file.close();
    if (file) return true;
    error = "cannot write " + path.string();
    return false;
}

}  // namespace Engine
