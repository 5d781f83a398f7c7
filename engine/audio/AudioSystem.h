#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"

namespace Engine {

class AudioBackend;

// The world's sound output. Its backend is a NullAudioBackend until the
// program sets a real one; each frame it moves the backend on by the frame's
// unscaled time, before any component asks what is playing.
class AudioSystem final : public WorldSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // Null: back to a NullAudioBackend. Sources keep the backend they opened their voice on.
    void SetBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& backend() const { return *backend_; }
    const std::shared_ptr<AudioBackend>& sharedBackend() const { return backend_; }

    void BeginFrame(World& world) override;

private:
    std::shared_ptr<AudioBackend> backend_;
};

}  // namespace Engine
