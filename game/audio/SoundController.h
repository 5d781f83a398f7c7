#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/audio/BackgroundTune.h"
#include "game/core/BusSubscriptions.h"

namespace Engine {
class AudioSource;
}  // namespace Engine

namespace Halvex::Plink {

// The one player of everything the player hears: a music channel with its
// loop, a pool of effect channels that grows on demand and never shrinks,
// a meow laid over the music every 4 s, and the named effects the game asks
// for. It follows the sound and music switches of the player data, and keeps
// music paused while a full-screen ad is on screen. Clips are named by their
// field; GameClips makes them.
//
// Each request is kept in `calls` ("PlayDing Ding", "StopSFX FootStepSfx")
// and traced as a "sound" entry with its clip, volume, the effect channel
// (its index in the pool) and the clip's length, or why it was refused.
class SoundController final : public Engine::Component {
public:
    using Clip = std::string;

    static constexpr float kMusicVolume = 0.5f;
    static constexpr double kMeowSeconds = 4.0;
    static constexpr float kMeowVolume = 0.25f;
    static constexpr float kMoleGiftDelay = 0.8f;

    inline static Engine::Weak<SoundController> instance;
    // Effects and music allowed: loaded from the player data when the
    // controller is created, then changed only by TurnSound / TurnMusicBackGround.
    inline static bool IsSound = true;
    inline static bool IsMusic = true;

    Engine::Weak<Engine::AudioSource> bgSoundSource;  // looped, made when the controller wakes
    std::vector<Clip> Listbg{Clip(BackgroundTune::kName)};
    Clip Button = "ButtonClick";
    Clip StageSuccess = "StageSuccess";
    Clip StageFail = "StageFail";
    Clip Ding = "Ding";
    Clip CoinCollect = "CoinCollect";
    Clip CatMewEf = "CatMewEf";
    Clip FailColider = "FailColider";
    Clip ComeHome = "ComeHome";
    Clip FightClound = "FightClound";
    Clip FootStepSfx = "FootStepSfx";
    Clip CoinSfx = "CoinSfx";
    Clip MoleGivesGiftSfx = "MoleGivesGiftSfx";
    Clip GiftOpenSfx = "GiftOpenSfx";
    Clip ThrowSfx = "ThrowSfx";
    std::vector<Engine::Weak<Engine::AudioSource>> audioSources;
    bool isShowingFullscreenAds = false;

    // Every request so far, as "PlayDing Ding", "StopSFX FootStepSfx", ...
    std::vector<std::string> calls;
    // Seconds of clips no recipe makes (unknown ones last 0 s).
    std::map<Clip, float> clipLengths;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Music.
    void PlayBgCustomEpisode();
    void PlayMusicBg(const Clip& clip, float volume);
    void TurnMusicBackGround(bool on);
    void TurnSound(bool on);
    bool MeowAmbienceOn() const { return meowAmbience_; }

    // Effects.
    void PlayRandomSfx(const Clip& clip, float volume);
    void PlaySfxIfExist(const Clip& clip, float volume);
    void PlaySfxFromList(const Clip& clip, float volume);
    void StopSFX(const Clip& clip);
    void PlaySoundFxWithBackGroundMusic();
    void PlayCoins();
    void PlayDing();
    void PlayCollectOneCoin();
    void PlayFailColider();
    void PlayFightClound();
    void PlayGiftOpen();
    void PlayComeHome();
    void PlaySfxFootStep();
    void StopSfxFootStep();
    void PlayMoleSounds();

    void OnFullscreenAdsShown();
    void OnFullscreenAdsHidden();

    float ClipLength(const Clip& clip) const;

private:
    Engine::AudioSource* GetSfxSource();
    void PlayOnFreeChannel(std::string_view call, const Clip& clip, float volume);
    void PlayUnlessPlaying(std::string_view call, const Clip& clip, float volume);
    void PlayOn(Engine::AudioSource& source, std::string_view call, const Clip& clip, float volume);
    int ChannelOf(const Engine::AudioSource& source) const;
    // What a channel is given: the clip itself, or only its timing where the
    // world's backend plays nothing aloud (headless runs, the level checker).
    static GameClips::Clip ClipToPlay(const Clip& clip);
    Engine::Routine PlayMusic(Clip clip, float volume);
    void StartMeowAmbience();
    void CancelMeowAmbience();
    // False, with the refusal noted, when effects are off.
    bool SoundAllowed(std::string_view call, const Clip& clip, float volume);
    void Note(std::string_view call, const Clip& clip, float volume, int channel, std::string_view refused = {});
    static void NoteMusic(std::string_view what, const Engine::AudioSource& music);

    BusSubscriptions bus;
    bool meowAmbience_ = false;
    double nextMeowIn_ = 0.0;  // game seconds
    bool meowBeforeAds_ = false;
};

}  // namespace Halvex::Plink
