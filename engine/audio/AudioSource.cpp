/*
 * Passes a source's calls on to its own voice on an audio backend. The first Play made while a
 * world is current opens that voice; until then a volume is only remembered and the other calls do
 * nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace Engine {

AudioSource::~AudioSource() { OnDestroy(); }

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (backend_) backend_->SetVolume(voice_, volume);
}

void AudioSource::Play() {
    if (AudioBackend* backend = Backend()) backend->Play(voice_, clip, volume_, loop);
}

void AudioSource::Stop() {
    if (backend_) backend_->Stop(voice_);
}

void AudioSource::Pause() {
    if (backend_) backend_->Pause(voice_);
}

void AudioSource::UnPause() {
    if (backend_) backend_->Resume(voice_);
}

bool AudioSource::isPlaying() const { return backend_ && backend_->IsPlaying(voice_); }

bool AudioSource::isPaused() const { return backend_ && backend_->IsPaused(voice_); }

// The destructor runs this too, so a repeated call must find backend_ null and stop there, or the
// voice would be closed twice.
void AudioSource::OnDestroy() {
    if (!backend_) return;
    backend_->CloseVoice(voice_);
    backend_.reset();
    voice_ = 0;
}

AudioBackend* AudioSource::Backend() {
    if (!backend_ && World::HasCurrent()) {
        backend_ = World::Current().System<AudioSystem>().sharedBackend();
        voice_ = backend_->OpenVoice();
    }
    return backend_.get();
}

}  // namespace Engine
