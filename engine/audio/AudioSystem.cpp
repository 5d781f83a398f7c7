/*
 * Holds the backend that sources open their voices on and moves it on each frame. backend_ is
 * never left null, so BeginFrame can use it unchecked.
 */
#include "engine/audio/AudioSystem.h"

#include <utility>

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"

namespace Engine {

AudioSystem::AudioSystem() : backend_(std::make_shared<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_shared<NullAudioBackend>();
}

void AudioSystem::BeginFrame(World& world) { backend_->Advance(world.time().unscaledDeltaTime); }

}  // namespace Engine
