#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Where sounds are played. A voice is one audio source's slot: it plays one
// clip at a time, once or looped, at a volume in [0, 1] (louder requests are
// held at 1). Voice ids start at 1 and are never reused. Every call is made
// on the main thread; a backend that mixes on another thread keeps that
// thread away from its callers.
class AudioBackend {
public:
    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    virtual int OpenVoice() = 0;
    virtual void CloseVoice(int voice) = 0;
    // From the start of `clip`; an empty clip plays nothing.
    virtual void Play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Sounding now: neither finished, stopped nor paused.
    virtual bool IsPlaying(int voice) const = 0;
    virtual bool IsPaused(int voice) const = 0;
    // Once per frame with the frame's unscaled seconds.
    virtual void Advance(double /*unscaledSeconds*/) {}
};

}  // namespace Engine
