#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace Engine {

// Sound through SDL_mixer. Voices are mapped onto mixer channels as they
// play: 32 to begin with, growing to 64; past that a new sound takes the
// channel of the oldest one-shot still sounding (looped sounds such as
// music keep theirs). Clips are converted once, on their first play. No
// callback from the mixer's thread is used: whether a voice still sounds is
// asked of the mixer on the main thread.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kFirstChannels = 32;
    static constexpr int kMostChannels = 64;

    // Opens the sound device; when none opens, SDL's dummy driver (said once
    // on stderr). Null, with `error` set, only when not even that opens.
    static std::unique_ptr<SdlAudioBackend> Create(std::string* error = nullptr);
    ~SdlAudioBackend() override;

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    bool IsPaused(int voice) const override;

    int channels() const { return static_cast<int>(owners_.size()); }
    // The driver SDL plays through ("pulseaudio", "alsa", "dummy", "disk", ...).
    const std::string& driver() const { return driver_; }

private:
    struct Voice {
        int channel = -1;
    };
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address alive
        Mix_Chunk* chunk = nullptr;
    };
    struct Owner {
        int voice = 0;
        bool loop = false;
        bool paused = false;  // our own flag: the mixer's reads false when paused in SDL's first millisecond
        uint64_t started = 0;  // order of starting, to find the oldest
    };

    explicit SdlAudioBackend(std::string driver);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(int voice) const;  // -1 when the voice holds none
    int FreeChannel();
    void Release(int voice);

    std::string driver_;
    std::map<int, Voice> voices_;
    std::vector<Owner> owners_;  // per mixer channel
    std::map<const AudioClip*, Converted> chunks_;
    int nextVoice_ = 1;
    uint64_t starts_ = 0;
};

}  // namespace Engine
