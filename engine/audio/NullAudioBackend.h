#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// Plays nothing aloud: each voice runs on a virtual clock moved by Advance
// (unscaled frame time), so when a clip ends is the same on every run. A
// voice ends its clip once the clip's length has passed, or wraps round when
// looped. Every play is kept, so tests can hear what was played.
class NullAudioBackend final : public AudioBackend {
public:
    struct Played {
        int voice = 0;
        std::string clip;
        float volume = 0.0f;
        bool loop = false;
        double at = 0.0;  // the virtual clock, seconds
    };

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    bool IsPaused(int voice) const override;
    void Advance(double unscaledSeconds) override;

    double now() const { return now_; }
    const std::vector<Played>& played() const { return played_; }
    // Seconds into its clip; 0 when silent.
    double PositionOf(int voice) const;
    float VolumeOf(int voice) const;
    int openVoices() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;
        float volume = 1.0f;
        bool loop = false;
        bool sounding = false;
        bool paused = false;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::map<int, Voice> voices_;
    std::vector<Played> played_;
    int nextVoice_ = 1;
    double now_ = 0.0;
};

}  // namespace Engine
