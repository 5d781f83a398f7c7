/*
 * Routes sound requests to audio sources on one object that outlives scene changes. An effect
 * passes SoundAllowed, gets a pool channel, is started by PlayOn and recorded by Note. Music has
 * its own channel: PlayMusicBg replaces the running routine with PlayMusic, which starts the tune
 * and wakes once per tune length to check on it. The switches IsSound and IsMusic and the ad flag
 * decide what may start, and the ad handlers save and restore the music and the meow timer around
 * an ad.
 */
#include "game/audio/SoundController.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "game/audio/GameClips.h"
#include "game/core/Events.h"
#include "game/core/TaskUtil.h"
#include "game/data/GameData.h"

namespace Halvex::Plink {

namespace {

// What ChannelOf gives for a source outside the pool; pool indexes start at 0.
constexpr int kMusicChannel = -1;
constexpr double kTimerSlack = 1e-6;  // float frame steps must not push a meow a frame late

// Milliseconds are plenty for a reader of the trace.
double Rounded(float seconds) { return std::round(static_cast<double>(seconds) * 1000.0) / 1000.0; }

bool Holds(const Engine::AudioSource& source, const SoundController::Clip& clip) {
    return source.clip && source.clip->name() == clip;
}

}  // namespace

// --- Life ------------------------------------------------------------------------

void SoundController::Awake() {
    // A second controller leaves before it adds a music source or touches the switches, so its
    // bgSoundSource stays null.
    if (instance && instance.Get() != this) {
        Engine::GameObject::Destroy(&gameObject());  // one controller for the whole run
        return;
    }
    instance = this;
    Engine::GameObject::DontDestroyOnLoad(&gameObject());
    IsMusic = GameData::MusicEnable();
    IsSound = GameData::SoundEnable();
    auto* music = gameObject().AddComponent<Engine::AudioSource>();
    // The channel repeats the tune by itself, so music started by TurnMusicBackGround goes on
    // without a PlayMusic routine.
    music->loop = true;
    music->SetVolume(kMusicVolume);
    bgSoundSource = music;
}

void SoundController::OnEnable() {
    // For the whole run, not just the first frame: music keeps out of every full-screen ad.
    bus.Subscribe<FullscreenAdsShownEvent>(this, &SoundController::OnFullscreenAdsShown);
    bus.Subscribe<FullscreenAdsHiddenEvent>(this, &SoundController::OnFullscreenAdsHidden);
}

// Pairs with OnEnable: without it, enabling again would subscribe both handlers a second time.
void SoundController::OnDisable() { bus.UnsubscribeAll(); }

void SoundController::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the controller that stays.
    if (instance.Get() == this) instance.Reset();
}

void SoundController::Update() {
    if (!meowAmbience_) return;
    nextMeowIn_ -= Engine::World::Current().time().deltaTime;
    if (nextMeowIn_ > kTimerSlack) return;
    // Added, not assigned, so the overshoot carries over: a timer at -0.01 becomes 3.99 and the
    // meows keep to the 4 s beat.
    nextMeowIn_ += kMeowSeconds;
    PlaySoundFxWithBackGroundMusic();
}

// --- Music -----------------------------------------------------------------------

void SoundController::PlayBgCustomEpisode() {
    if (!Listbg.empty()) PlayMusicBg(Listbg[0], kMusicVolume);  // no tune: no music, the meow still starts
    StartMeowAmbience();
}

void SoundController::PlayMusicBg(const Clip& clip, float volume) {
    if (!IsMusic || isShowingFullscreenAds) return;
    Engine::AudioSource* music = bgSoundSource.Get();
    // Asking for the tune that already plays must not restart it, so its routine is left running
    // too.
    if (music && music->isPlaying() && Holds(*music, clip)) {
        music->SetVolume(volume);
        return;
    }
    StopAllRoutines();  // the running loop, and a pending half of the mole's sound
    StartRoutine(PlayMusic(clip, volume));
}

// The clip name is taken by value because the routine outlives the call, and a reference could
// dangle after the first wait. IsMusic is read again after each wait, which ends the loop once
// music is off.
Engine::Routine SoundController::PlayMusic(Clip clip, float volume) {
    while (IsMusic) {
        // Fetched anew on each pass, since the source may have been destroyed during the wait.
        Engine::AudioSource* music = bgSoundSource.Get();
        if (!music) co_return;
        // A tune that already loops on the channel is left to loop, so it never restarts with a click.
        if (!music->isPlaying() || !Holds(*music, clip)) {
            music->clip = ClipToPlay(clip);
            music->Play();
            NoteMusic("start", *music);
        }
        music->SetVolume(volume);
        // A name without a recipe leaves the channel with a null clip, which counts as 0 s and
        // ends the routine below.
        const float length = music->clip ? music->clip->length() : 0.0f;
        if (length <= 0.0f) co_return;  // an empty clip would be restarted every frame
        co_await Engine::WaitUnscaled{length};
    }
}

void SoundController::TurnMusicBackGround(bool on) {
    IsMusic = on;
    Engine::AudioSource* music = bgSoundSource.Get();
    if (on) {
        // Music may have been off since the start, so the channel may have no clip yet; the first
        // tune of the list is then used. A clip already set is kept.
        if (music && !music->clip && !Listbg.empty()) music->clip = ClipToPlay(Listbg[0]);
        if (music && music->clip && !music->isPlaying()) {
            music->Play();
            NoteMusic("start", *music);
        }
        StartMeowAmbience();
        return;
    }
    if (music && music->isPlaying()) {
        music->Stop();
        NoteMusic("stop", *music);
    }
    // The routine would notice the switch only at the end of its wait, up to a whole tune later,
    // so it is stopped at once.
    StopAllRoutines();
    CancelMeowAmbience();
}

void SoundController::TurnSound(bool on) { IsSound = on; }  // what plays runs to its end

void SoundController::StartMeowAmbience() {
    // One timer only: asking again restarts it rather than doubling the meows.
    meowAmbience_ = true;
    // A full interval, so the first meow comes 4 s after the start, not at once.
    nextMeowIn_ = kMeowSeconds;
}

void SoundController::CancelMeowAmbience() { meowAmbience_ = false; }

void SoundController::OnFullscreenAdsShown() {
    Engine::AudioSource* music = bgSoundSource.Get();
    if (IsMusic && music && music->isPlaying()) {
        music->Pause();
        StopAllRoutines();
        NoteMusic("pause", *music);
    }
    // Saved only on the first of several shown events. By the second one the meow is already
    // cancelled, and saving again would lose that it was on.
    if (!isShowingFullscreenAds) meowBeforeAds_ = meowAmbience_;
    isShowingFullscreenAds = true;
    CancelMeowAmbience();
}

void SoundController::OnFullscreenAdsHidden() {
    // On before the ad, or asked for while it was up: either brings the meow back.
    const bool meow = meowBeforeAds_ || meowAmbience_;
    meowBeforeAds_ = false;
    // Cleared before the music is restarted, because PlayMusicBg refuses while it is set.
    isShowingFullscreenAds = false;
    Engine::AudioSource* music = bgSoundSource.Get();
    if (IsMusic && music) {
        // No tune was ever put on the channel, for instance because it was first asked for during
        // the ad. PlayBgCustomEpisode starts the meow itself, hence the return.
        if (!music->clip) {
            PlayBgCustomEpisode();
            return;
        }
        if (music->isPaused()) {
            music->UnPause();
            NoteMusic("resume", *music);
        } else if (!music->isPlaying()) {
            music->Play();
            NoteMusic("start", *music);
        }
        // The loop was stopped with the routines when the ad came up.
        StartRoutine(PlayMusic(music->clip->name(), music->volume()));
    }
    if (meow) StartMeowAmbience();
}

// --- Effects ---------------------------------------------------------------------

Engine::AudioSource* SoundController::GetSfxSource() {
    // The first idle channel wins. A channel counts as idle until Play is called, so the caller
    // must start it before asking again, or both requests get the same one.
    for (const Engine::Weak<Engine::AudioSource>& channel : audioSources) {
        if (channel && !channel->isPlaying()) return channel.Get();
    }
    auto* channel = gameObject().AddComponent<Engine::AudioSource>();
    channel->loop = false;
    // Entries are only appended, so a channel's index stays the same for the run: with 0 and 1
    // busy, the new one is 2.
    audioSources.emplace_back(channel);
    return channel;
}

void SoundController::PlayRandomSfx(const Clip& clip, float volume) { PlayOnFreeChannel("PlayRandomSfx", clip, volume); }

void SoundController::PlaySfxIfExist(const Clip& clip, float volume) { PlayUnlessPlaying("PlaySfxIfExist", clip, volume); }

// Same outcome as PlaySfxIfExist; the results screens ask by this name.
void SoundController::PlaySfxFromList(const Clip& clip, float volume) {
    PlayUnlessPlaying("PlaySfxFromList", clip, volume);
}

void SoundController::StopSFX(const Clip& clip) {
    // Recorded even when nothing is playing or effects are off.
    calls.push_back("StopSFX " + clip);
    std::vector<int> stopped;
    for (const Engine::Weak<Engine::AudioSource>& channel : audioSources) {
        if (!channel || !Holds(*channel, clip) || !channel->isPlaying()) continue;
        // The channel keeps its clip, so PlayUnlessPlaying can pick it again for the next request.
        channel->Stop();
        stopped.push_back(ChannelOf(*channel));
    }
    if (!Engine::Trace::IsOn()) return;
    Engine::Trace::Record(Engine::Trace::kSound, {{"name", "StopSFX"}, {"clip", clip},
                                                   {"stopped", static_cast<long long>(stopped.size())}});
}

// Goes through PlaySfxIfExist, so a meow still sounding is not doubled, and the request is kept as
// "PlaySfxIfExist CatMewEf".
void SoundController::PlaySoundFxWithBackGroundMusic() { PlaySfxIfExist(CatMewEf, kMeowVolume); }

// The effects on a free channel may overlap themselves: two quick coins take two channels. The
// ones through PlaySfxIfExist do not.
void SoundController::PlayCoins() { PlayOnFreeChannel("PlayCoins", CoinSfx, 1.0f); }
void SoundController::PlayDing() { PlayOnFreeChannel("PlayDing", Ding, 0.5f); }
void SoundController::PlayCollectOneCoin() { PlayOnFreeChannel("PlayCollectOneCoin", CoinCollect, 0.5f); }
void SoundController::PlayFailColider() { PlayOnFreeChannel("PlayFailColider", FailColider, 1.0f); }
void SoundController::PlayFightClound() { PlayOnFreeChannel("PlayFightClound", FightClound, 1.0f); }
void SoundController::PlayGiftOpen() { PlayOnFreeChannel("PlayGiftOpen", GiftOpenSfx, 1.0f); }
void SoundController::PlayComeHome() { PlaySfxIfExist(ComeHome, 1.0f); }
void SoundController::PlaySfxFootStep() { PlaySfxIfExist(FootStepSfx, 1.0f); }
void SoundController::StopSfxFootStep() { StopSFX(FootStepSfx); }

void SoundController::PlayMoleSounds() {
    // With effects off the second half is not scheduled either. With effects on, the switch is
    // asked again 0.8 s later, so turning it off in between leaves the throw alone and notes the
    // gift as refused.
    if (!SoundAllowed("PlayMoleSounds", ThrowSfx, 1.0f)) return;
    PlayOn(*GetSfxSource(), "PlayMoleSounds", ThrowSfx, 1.0f);
    // The second half takes a free channel of its own: the throw's may have
    // ended and been lent to another effect by then.
    TaskUtil::Schedule(
        this,
        [this] {
            if (SoundAllowed("PlayMoleSounds", MoleGivesGiftSfx, 1.0f)) {
                PlayOn(*GetSfxSource(), "PlayMoleSounds", MoleGivesGiftSfx, 1.0f);
            }
        },
        kMoleGiftDelay);
}

void SoundController::PlayOnFreeChannel(std::string_view call, const Clip& clip, float volume) {
    if (!SoundAllowed(call, clip, volume)) return;
    PlayOn(*GetSfxSource(), call, clip, volume);
}

// Keeps footsteps, the meow and looped level sounds from stacking.
void SoundController::PlayUnlessPlaying(std::string_view call, const Clip& clip, float volume) {
    if (!SoundAllowed(call, clip, volume)) return;
    // The first channel that holds the clip decides: if it is playing, the request is only noted
    // as refused, and if idle, it is started again. A free channel is sought only when none holds
    // the clip.
    for (const Engine::Weak<Engine::AudioSource>& channel : audioSources) {
        if (!channel || !Holds(*channel, clip)) continue;
        if (channel->isPlaying()) return Note(call, clip, volume, ChannelOf(*channel), "playing");
        return PlayOn(*channel, call, clip, volume);
    }
    PlayOn(*GetSfxSource(), call, clip, volume);
}

void SoundController::PlayOn(Engine::AudioSource& source, std::string_view call, const Clip& clip, float volume) {
    // A channel that already has the clip skips the lookup and keeps the one it has.
    if (!Holds(source, clip)) source.clip = ClipToPlay(clip);
    source.SetVolume(volume);
    source.Play();
    Note(call, clip, volume, ChannelOf(source));
}

GameClips::Clip SoundController::ClipToPlay(const Clip& clip) {
    // The backend is told by its type. Without a current world there is none to ask, and the full
    // clip is given.
    const bool unheard = Engine::World::HasCurrent() &&
                         dynamic_cast<const Engine::NullAudioBackend*>(
                             &Engine::World::Current().System<Engine::AudioSystem>().backend()) != nullptr;
    return unheard ? GameClips::Unheard(clip) : GameClips::Get(clip);
}

int SoundController::ChannelOf(const Engine::AudioSource& source) const {
    for (size_t i = 0; i < audioSources.size(); ++i) {
        if (audioSources[i].Get() == &source) return static_cast<int>(i);
    }
    return kMusicChannel;
}

bool SoundController::SoundAllowed(std::string_view call, const Clip& clip, float volume) {
    if (IsSound) return true;
    // The channel is only a filler here, as Note leaves it out of a refused entry.
    Note(call, clip, volume, kMusicChannel, "sound off");
    return false;
}

float SoundController::ClipLength(const Clip& clip) const {
    // A recipe's clip comes first, so clipLengths counts only for names without one. Asking may
    // synthesize a clip that was not made yet.
    if (GameClips::Clip made = ClipToPlay(clip)) return made->length();
    auto found = clipLengths.find(clip);
    return found == clipLengths.end() ? 0.0f : found->second;
}

// --- Trace -----------------------------------------------------------------------

void SoundController::Note(std::string_view call, const Clip& clip, float volume, int channel,
                           std::string_view refused) {
    // Kept whether or not the trace is on, and for refused requests as well.
    calls.push_back(std::string(call) + " " + clip);
    if (!Engine::Trace::IsOn()) return;
    std::vector<Engine::TraceField> entry{{"name", call}, {"clip", clip}, {"volume", volume}};
    // A refused entry carries the reason, such as "sound off" or "playing", in place of channel
    // and length.
    if (!refused.empty()) {
        entry.emplace_back("refused", refused);
    } else {
        entry.emplace_back("channel", static_cast<long long>(channel));
        // Rounded to the millisecond: 1.23456 s is written as 1.235.
        entry.emplace_back("length", Rounded(ClipLength(clip)));
    }
    Engine::Trace::Record(Engine::Trace::kSound, entry);
}

void SoundController::NoteMusic(std::string_view what, const Engine::AudioSource& music) {
    // Music changes go to the trace alone, as state entries, and are not added to calls.
    if (!Engine::Trace::IsOn()) return;
    std::vector<Engine::TraceField> entry{{"music", what}, {"volume", music.volume()}};
    if (music.clip) {
        entry.emplace_back("clip", music.clip->name());
        entry.emplace_back("length", Rounded(music.clip->length()));
    }
    Engine::Trace::Record(Engine::Trace::kState, entry);
}

}  // namespace Halvex::Plink
