/*
 * Keeps the state that a sounding voice would have, without making a sound. Play sets a voice
 * going, Advance moves the unpaused ones on and ends or wraps them, and the queries read what is
 * left. Calls with an id that is not open change nothing and report silence.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {
float Clamped(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

int NullAudioBackend::OpenVoice() {
    voices_[nextVoice_] = Voice{};
    return nextVoice_++;
}

void NullAudioBackend::CloseVoice(int voice) { voices_.erase(voice); }

void NullAudioBackend::Play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    // An empty clip must not count as sounding: its length is 0, and a looped one would make
    // Advance take fmod by 0.
    const bool audible = clip && !clip->samples().empty();
    // Must come before the clip is moved into the voice, as its name is read here.
    if (audible) played_.push_back({voice, clip->name(), Clamped(volume), loop, now_});
    v->clip = std::move(clip);
    v->position = 0.0;
    v->volume = Clamped(volume);
    v->loop = loop;
    v->sounding = audible;
    v->paused = false;
}

void NullAudioBackend::Stop(int voice) {
    if (Voice* v = Find(voice)) v->sounding = v->paused = false;
}

void NullAudioBackend::Pause(int voice) {
    if (Voice* v = Find(voice); v && v->sounding) v->paused = true;
}

void NullAudioBackend::Resume(int voice) {
    if (Voice* v = Find(voice)) v->paused = false;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = Clamped(volume);
}

bool NullAudioBackend::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->sounding && !v->paused;
}

bool NullAudioBackend::IsPaused(int voice) const {
    const Voice* v = Find(voice);
    return v && v->sounding && v->paused;
}

void NullAudioBackend::Advance(double unscaledSeconds) {
    now_ += unscaledSeconds;
    for (auto& [id, v] : voices_) {
        // A voice that has not played yet has no clip, so this check must come before the length
        // is read.
        if (!v.sounding || v.paused) continue;
        v.position += unscaledSeconds;
        const double length = v.clip->length();
        if (v.position < length) continue;
        if (v.loop) {
            // Keeps the overshoot, even across several loops: 2.5 s into a 1 s clip goes on from
            // 0.5 s.
            v.position = std::fmod(v.position, length);
        } else {
            v.sounding = false;
            v.position = 0.0;
        }
    }
}

double NullAudioBackend::PositionOf(int voice) const {
    const Voice* v = Find(voice);
    // A paused voice is still sounding, so it reports the place where it was held.
    return v && v->sounding ? v->position : 0.0;
}

float NullAudioBackend::VolumeOf(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

NullAudioBackend::Voice* NullAudioBackend::Find(int voice) {
    auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const {
    auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

}  // namespace Engine
