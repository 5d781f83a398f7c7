#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioBackend;

// One channel of sound on a game object: a clip, a volume and a loop flag,
// played through the world's audio backend. The voice is opened on the first
// play and closed when the source is destroyed. Volume is in [0, 1]; louder
// requests are kept as asked but heard at 1.
class AudioSource final : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;

    float volume() const { return volume_; }
    // Heard at once on a playing clip.
    void SetVolume(float volume);

    // From the start of the clip, also when it is playing or paused.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    bool isPaused() const;

    void OnDestroy() override;

private:
    AudioBackend* Backend();

    std::shared_ptr<AudioBackend> backend_;
    int voice_ = 0;
    float volume_ = 1.0f;
};

}  // namespace Engine
