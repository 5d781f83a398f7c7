/*
 * Plays clips on SDL_mixer channels. Callers hold voices, while channels do the sounding: Play
 * gives a voice a channel, and a later Play may hand that channel to another voice. The other
 * calls therefore go through ChannelOf, which finds a channel only while its owner entry still
 * names the voice. Converted clips stay in chunks_ until the backend is destroyed.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

constexpr int kRate = 44100;
constexpr int kBufferSamples = 1024;

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) == 0) return true;
    // Undoes the start of the subsystem, so Create can try again with another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Create(std::string* error) {
    if (!OpenDevice()) {
        // SDL does not fall back by itself when the device cannot be opened.
        Log::Error(std::string("no sound device (") + SDL_GetError() + "): playing to SDL's dummy audio driver");
        // SDL reads this hint when the audio subsystem starts, so it must be set before the second
        // OpenDevice.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenDevice()) {
            if (error) *error = std::string("SDL audio: ") + SDL_GetError();
            return nullptr;
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(driver ? driver : ""));
    Mix_AllocateChannels(kFirstChannels);
    // owners_ is indexed by channel number, so it must have an entry for each mixer channel and
    // grow along with them.
    backend->owners_.assign(kFirstChannels, Owner{});
    return backend;
}

SdlAudioBackend::SdlAudioBackend(std::string driver) : driver_(std::move(driver)) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the chunks it reads are freed, and the mixer closes only after that.
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::OpenVoice() {
    voices_[nextVoice_] = Voice{};
    return nextVoice_++;
}

void SdlAudioBackend::CloseVoice(int voice) {
    Stop(voice);
    // Finds the channel through the voice's entry, so it must run before the erase.
    Release(voice);
    voices_.erase(voice);
}

void SdlAudioBackend::Play(int voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    // A voice that still owns a channel plays on it again, which cuts off its earlier sound;
    // otherwise it needs a new one.
    int channel = ChannelOf(voice);
    if (!chunk) {
        if (channel >= 0) Mix_HaltChannel(channel);
        return;
    }
    if (channel < 0) channel = FreeChannel();
    if (channel < 0) return;  // every channel holds a looped sound
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return;
    // Overwriting the owner is what detaches a voice that used this channel before: ChannelOf
    // gives it -1 from now on. starts_ only grows, so a lower number means an earlier start.
    owners_[static_cast<size_t>(channel)] = Owner{voice, loop, false, ++starts_};
    found->second.channel = channel;
}

void SdlAudioBackend::Stop(int voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::Pause(int voice) {
    // A channel whose sound has ended is left alone, so there is nothing to mark as paused.
    if (int channel = ChannelOf(voice); channel >= 0 && Mix_Playing(channel)) {
        Mix_Pause(channel);
        owners_[static_cast<size_t>(channel)].paused = true;
    }
}

void SdlAudioBackend::Resume(int voice) {
    if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_Resume(channel);
        owners_[static_cast<size_t>(channel)].paused = false;
    }
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    // Mix_Playing also counts paused channels, so the owner's flag is needed to tell the two
    // apart. Once the sound has ended or been halted, both queries are false.
    return channel >= 0 && Mix_Playing(channel) && !owners_[static_cast<size_t>(channel)].paused;
}

bool SdlAudioBackend::IsPaused(int voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) && owners_[static_cast<size_t>(channel)].paused;
}

// Returns the converted clip, or null for an empty clip or a failed conversion. The cache goes by
// address, so each entry also holds the clip: were it freed, a new clip could get the same address
// and play the old sound. A failure is cached as null too, so it is logged once and not tried
// again.
Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->samples().empty()) return nullptr;
    auto found = chunks_.find(clip.get());
    if (found != chunks_.end()) return found->second.chunk;
    // Loaded as a WAV so the mixer converts it to the device's rate and format.
    const std::vector<uint8_t> wav = WavFile::Encode(*clip);
    // The mixer keeps its own copy of the sound, so wav only has to last through this call. The
    // final 1 makes it free the SDL_RWops as well.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) Log::Error("cannot convert the sound " + clip->name() + ": " + Mix_GetError());
    chunks_[clip.get()] = Converted{clip, chunk};
    return chunk;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    auto found = voices_.find(voice);
    if (found == voices_.end() || found->second.channel < 0) return -1;
    const int channel = found->second.channel;
    return owners_[static_cast<size_t>(channel)].voice == voice ? channel : -1;  // not taken over since
}

// Looks for a channel in three steps: one that is idle, then a new one while the limit allows,
// then the one-shot that started first. Paused channels count as busy in the first step but can be
// taken over in the last.
int SdlAudioBackend::FreeChannel() {
    for (size_t i = 0; i < owners_.size(); ++i) {
        if (!Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
    }
    const int have = channels();
    if (have < kMostChannels) {
        const int grown = std::min(kMostChannels, have * 2);
        Mix_AllocateChannels(grown);  // those playing go on
        owners_.resize(static_cast<size_t>(grown));
        // The old count is the number of the first new channel: growing from 8 to 16 returns 8.
        return have;
    }
    int oldest = -1;
    for (size_t i = 0; i < owners_.size(); ++i) {
        const Owner& owner = owners_[i];
        // Loops are never taken over, so with nothing but loops the result stays -1 and Play gives
        // up.
        if (owner.loop) continue;
        if (oldest < 0 || owner.started < owners_[static_cast<size_t>(oldest)].started) oldest = static_cast<int>(i);
    }
    return oldest;
}

void SdlAudioBackend::Release(int voice) {
    // Clears the owner entry only if the voice still holds the channel, so a voice that took it
    // over keeps it.
    if (int channel = ChannelOf(voice); channel >= 0) owners_[static_cast<size_t>(channel)] = Owner{};
}

}  // namespace Engine
