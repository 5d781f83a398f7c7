#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "game/audio/BackgroundTune.h"
#include "game/audio/SoundController.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/data/GameData.h"
#include "game/ui/SettingPopup.h"

namespace {

using Halvex::Plink::GameData;
using Halvex::Plink::SoundController;
using Played = Engine::NullAudioBackend::Played;

// A controller on the null backend, whose clock makes clip ends exact.
class SoundControllerTest : public ::testing::Test {
protected:
    // The controller is made last, so that it reads its switches from reset data, plays on this
    // backend and has its trace entries recorded.
    void SetUp() override {
        GameData::Reset();
        Engine::Trace::OpenInMemory();
        world.System<Engine::AudioSystem>().SetBackend(backend);
        sound = Make();
    }
    // Runs while the world is still alive, since the fixture's members are destroyed after it.
    // Without the reset, data saved by one test would carry over into the next.
    void TearDown() override {
        Engine::Trace::Close();
        Engine::Trace::Clear();
        GameData::Reset();
    }

    static SoundController* Make() {
        return Engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    }

    // Keeps the order of playing, so index 0 is the clip's first play. Refused plays do not reach
    // the backend and are missing here; they show in the trace.
    std::vector<Played> PlaysOf(const std::string& clip) const {
        std::vector<Played> plays;
        for (const Played& p : backend->played()) {
            if (p.clip == clip) plays.push_back(p);
        }
        return plays;
    }
    // Start times on the backend's clock, which begins at zero with each test's new backend.
    std::vector<double> TimesOf(const std::string& clip) const {
        std::vector<double> times;
        for (const Played& p : PlaysOf(clip)) times.push_back(p.at);
        return times;
    }
    // Follows the pointer at every call, so it still gives the right source after a test has
    // replaced the controller.
    Engine::AudioSource& Music() const { return *sound->bgSoundSource; }
    static std::vector<std::string> MusicStates() {
        std::vector<std::string> states;
        for (const auto& e : Engine::Trace::Entries()) {
            if (e.value("kind", "") == "state" && e.contains("music")) states.push_back(e["music"]);
        }
        return states;
    }

    Engine::World world;
    // Shared with the audio system, so the test can read the records while the controller plays
    // into the same object.
    std::shared_ptr<Engine::NullAudioBackend> backend = std::make_shared<Engine::NullAudioBackend>();
    SoundController* sound = nullptr;
};

// Times on the virtual clock are multiples of a frame; this much slack takes one frame either way.
constexpr double kFrame = Engine::World::kHeadlessFrame + 1e-6;

TEST_F(SoundControllerTest, AnEffectAlreadyPlayingIsNotStackedAndTheTraceSaysWhy) {
    sound->PlaySfxFootStep();
    // Half a second into a two-second clip, the next call must be refused.
    world.TickSeconds(0.5);
    sound->PlaySfxFootStep();
    EXPECT_EQ(PlaysOf("FootStepSfx").size(), 1u);
    world.TickSeconds(2.0);  // the two-second patter is over
    sound->PlaySfxFootStep();
    EXPECT_EQ(PlaysOf("FootStepSfx").size(), 2u);
    EXPECT_EQ(sound->audioSources.size(), 1u) << "the same channel plays it again";

    std::vector<nlohmann::ordered_json> steps;
    for (const auto& e : Engine::Trace::Entries()) {
        if (e.value("kind", "") == "sound" && e.value("clip", "") == "FootStepSfx") steps.push_back(e);
    }
    // Three calls leave three entries although two plays were heard: the refused call is recorded
    // too, in the middle, with its reason.
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0]["channel"], 0);
    EXPECT_FLOAT_EQ(steps[0]["length"].get<float>(), 2.0f);
    EXPECT_EQ(steps[1]["refused"], "playing");
}

TEST_F(SoundControllerTest, ThePoolGrowsForOverlappingEffectsAndNeverShrinks) {
    // Dings, unlike footsteps, may overlap themselves: three in the same frame need three
    // channels.
    for (int i = 0; i < 3; ++i) sound->PlayDing();
    EXPECT_EQ(sound->audioSources.size(), 3u);
    // One second outlasts the dings, so all three channels are free and the coins take the one
    // that the first ding used.
    world.TickSeconds(1.0);
    sound->PlayCoins();
    EXPECT_EQ(sound->audioSources.size(), 3u);
    EXPECT_EQ(PlaysOf("CoinSfx")[0].voice, PlaysOf("Ding")[0].voice) << "the first free channel is reused";
}

TEST_F(SoundControllerTest, WithSoundOffEveryPlayIsRefusedButStopStillStops) {
    // Started before the switch goes off, to be the one play that may remain in the backend's list
    // and the one that must run on.
    sound->PlaySfxFootStep();
    sound->TurnSound(false);
    const std::vector<std::function<void()>> plays{
        [&] { sound->PlayRandomSfx(sound->Button, 1.3f); },   [&] { sound->PlaySfxIfExist(sound->ComeHome, 1.0f); },
        [&] { sound->PlaySfxFromList(sound->StageFail, 1.0f); }, [&] { sound->PlayCoins(); },
        [&] { sound->PlayDing(); },         [&] { sound->PlayCollectOneCoin(); },
        [&] { sound->PlayFailColider(); },  [&] { sound->PlayFightClound(); },
        [&] { sound->PlayGiftOpen(); },     [&] { sound->PlayComeHome(); },
        [&] { sound->PlayMoleSounds(); },   [&] { sound->PlaySoundFxWithBackGroundMusic(); },
    };
    for (const auto& play : plays) play();
    // The tick gives delayed sounds, such as the second half of the mole's, time to come out if
    // they were not refused. The two-second footsteps are still running after it.
    world.TickSeconds(1.0);
    EXPECT_EQ(backend->played().size(), 1u);
    ASSERT_TRUE(sound->audioSources[0]->isPlaying()) << "what played runs on";
    sound->StopSfxFootStep();
    EXPECT_FALSE(sound->audioSources[0]->isPlaying());
}

TEST_F(SoundControllerTest, TheMeowComesEveryFourSecondsAtAQuarterAndNeverOverOneStillPlaying) {
    sound->PlayBgCustomEpisode();
    // 13 s hold the meows at 4, 8 and 12 s; the next is due at 16 s.
    world.TickSeconds(13.0);
    const std::vector<double> meows = TimesOf("CatMewEf");
    ASSERT_EQ(meows.size(), 3u);
    for (size_t i = 0; i < meows.size(); ++i) EXPECT_NEAR(meows[i], 4.0 * static_cast<double>(i + 1), kFrame);
    EXPECT_FLOAT_EQ(PlaysOf("CatMewEf")[0].volume, 0.25f);

    // The field is read again for each meow, so a new name takes effect without restarting the
    // ambience.
    sound->CatMewEf = "StageSuccess";  // a 2.2 s meow, longer than half the gap
    sound->StopSFX("CatMewEf");
    world.TickSeconds(12.0);
    EXPECT_EQ(TimesOf("StageSuccess").size(), 3u);  // 16, 20, 24: each ended before the next
    sound->CatMewEf = "BgTune";  // a meow longer than the gap is never doubled
    // From 25 s to 37 s meows are due at 28, 32 and 36 s. The tune lasts at least 20 s, so the one
    // begun at 28 s is still playing at the other two and they are skipped.
    world.TickSeconds(12.0);
    EXPECT_EQ(TimesOf("BgTune").size(), 2u) << "the music and one meow";
}

TEST_F(SoundControllerTest, AFullscreenAdPausesTheMusicAndItsEndResumesMusicLoopAndMeow) {
    sound->PlayBgCustomEpisode();
    world.TickSeconds(10.0);  // well past the first frame: the handlers act for the whole run
    ASSERT_TRUE(Music().isPlaying());
    // Sent straight over the bus, with no ad network involved: the event alone has to pause the
    // music and the meow.
    Halvex::Plink::Signals::Get<Halvex::Plink::FullscreenAdsShownEvent>().Dispatch();
    EXPECT_TRUE(Music().isPaused());
    EXPECT_FALSE(sound->MeowAmbienceOn());
    const size_t meowsBefore = TimesOf("CatMewEf").size();
    world.TickSeconds(9.0);
    EXPECT_EQ(TimesOf("CatMewEf").size(), meowsBefore) << "no meow over an ad";
    sound->PlayMusicBg(sound->Listbg[0], 0.5f);  // refused while the ad shows
    EXPECT_TRUE(Music().isPaused());

    Halvex::Plink::Signals::Get<Halvex::Plink::FullscreenAdsHiddenEvent>().Dispatch();
    EXPECT_TRUE(Music().isPlaying());
    // Voice 1 is the music channel. The backend's clock has reached 19 s, but the position must
    // still be at 10 s, where the pause caught it.
    EXPECT_NEAR(backend->PositionOf(1), 10.0, 2 * kFrame) << "resumed where it paused";
    EXPECT_EQ(sound->RunningRoutineCount(), 1u) << "the music loop runs again";
    world.TickSeconds(4.05);
    EXPECT_EQ(TimesOf("CatMewEf").size(), meowsBefore + 1);
    // The tune lasts at most 40 s and has now run for about 54 s, so it has passed its end at
    // least once. A single recorded play shows that the channel does the looping.
    world.TickSeconds(40.0);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(TimesOf("BgTune").size(), 1u) << "the tune loops on its channel, never restarted";
    // The music request made during the ad leaves no entry here, as it was refused.
    EXPECT_EQ(MusicStates(), (std::vector<std::string>{"start", "pause", "resume"}));
}

TEST_F(SoundControllerTest, TheMusicSwitchStopsAndRestartsMusicAndMeow) {
    sound->PlayBgCustomEpisode();
    world.TickSeconds(1.0);
    sound->TurnMusicBackGround(false);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FALSE(sound->MeowAmbienceOn());
    EXPECT_EQ(sound->RunningRoutineCount(), 0u);
    // Longer than the four-second gap, so a meow left running would have been heard.
    world.TickSeconds(5.0);
    EXPECT_TRUE(TimesOf("CatMewEf").empty());
    sound->PlayBgCustomEpisode();  // refused while the switch is off, the meow aside
    EXPECT_FALSE(Music().isPlaying());

    sound->TurnMusicBackGround(true);
    EXPECT_TRUE(Music().isPlaying());
    // Unlike an ad, which pauses and resumes, the switch stops the tune, so turning it back on
    // counts as a second play from the start.
    EXPECT_EQ(TimesOf("BgTune").size(), 2u);
    // Meows are timed from the moment of switching on: they come at 4 s and 8 s after it, and 8.1
    // s is just enough for both.
    const double on = backend->now();
    world.TickSeconds(8.1);
    const std::vector<double> meows = TimesOf("CatMewEf");
    ASSERT_EQ(meows.size(), 2u);
    EXPECT_NEAR(meows[0] - on, 4.0, kFrame);
}

TEST_F(SoundControllerTest, AskingForThePlayingTuneOnlyChangesItsVolume) {
    sound->PlayBgCustomEpisode();
    world.TickSeconds(3.0);
    sound->PlayMusicBg(sound->Listbg[0], 0.2f);
    EXPECT_EQ(TimesOf("BgTune").size(), 1u);
    EXPECT_FLOAT_EQ(backend->VolumeOf(1), 0.2f);
    // A restart would have put the position back to zero; at 3 s the tune has simply gone on at
    // the new volume.
    EXPECT_NEAR(backend->PositionOf(1), 3.0, kFrame);
}

TEST_F(SoundControllerTest, NoTuneOrAnEmptyTunePlaysNoMusicAndNothingSpinsEveryFrame) {
    sound->Listbg.clear();
    sound->PlayBgCustomEpisode();
    sound->TurnMusicBackGround(true);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_TRUE(sound->MeowAmbienceOn()) << "the meow starts without a tune";

    sound->Listbg = {"NoSuchTune"};  // no recipe: a clip of no length
    sound->PlayBgCustomEpisode();
    world.TickFrames(3);
    // A loop that waited for the clip's length would wait zero seconds here and play again at each
    // frame. The routine has to end instead, which leaves one music entry after three frames.
    EXPECT_EQ(sound->RunningRoutineCount(), 0u);
    EXPECT_EQ(MusicStates().size(), 1u) << "tried once, not once a frame";
}

TEST_F(SoundControllerTest, TheMolesGiftHalfTakesAFreeChannelAndANewTuneCancelsIt) {
    sound->PlayMoleSounds();
    // The gift half is due between 0.7 s and 0.85 s. The ding takes channel 0, which the throw has
    // left, so the gift must look for a free channel and opens channel 1. Going back to the
    // throw's channel would cut off the ding.
    world.TickSeconds(0.7);  // the throw (0.6 s) is over and its channel free
    sound->PlayDing();
    world.TickSeconds(0.15);
    ASSERT_EQ(PlaysOf("MoleGivesGiftSfx").size(), 1u);
    EXPECT_EQ(PlaysOf("Ding").size(), 1u);
    EXPECT_TRUE(sound->audioSources[0]->isPlaying()) << "the ding was not cut off";
    EXPECT_TRUE(sound->audioSources[1]->isPlaying());

    sound->PlayMoleSounds();
    world.TickSeconds(0.3);
    // A new tune 0.3 s into the second run cancels the gift half that is still pending, so the
    // count stays at the one from the first run.
    sound->PlayMusicBg(sound->Listbg[0], 0.5f);
    world.TickSeconds(1.0);
    EXPECT_EQ(PlaysOf("MoleGivesGiftSfx").size(), 1u);
}

TEST_F(SoundControllerTest, SettingsSwitchesActAtOnceAndAControllerAfterARestartReadsThem) {
    // mkdtemp needs a writable string ending in six X characters and rewrites it in place, so from
    // here on the string names the real directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-sound-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path file = std::filesystem::path(pattern) / "save.db";
    // Opened before the clicks below, so that the switches they change are saved to this file.
    GameData::OpenStore(file);
    auto* settings = Engine::GameObject::Create("Settings")->AddComponent<Halvex::Plink::SettingPopup>();
    sound->PlayBgCustomEpisode();
    world.TickSeconds(0.5);

    settings->OnMusicButtonClick();
    EXPECT_FALSE(Music().isPlaying());
    settings->OnSoundButtonClick();
    sound->PlayDing();
    EXPECT_TRUE(PlaysOf("Ding").empty());
    EXPECT_TRUE(PlaysOf("ButtonClick").empty()) << "the switch's own click is silent once sound is off";

    GameData::OpenStore(file);  // the next run
    Engine::GameObject::Destroy(&sound->gameObject());
    world.TickFrames(1);
    // These statics outlive the controller. Setting them to true by hand means that the false
    // values read below must have come from the store.
    SoundController::IsSound = SoundController::IsMusic = true;
    sound = Make();
    EXPECT_FALSE(SoundController::IsSound);
    EXPECT_FALSE(SoundController::IsMusic);
    sound->PlayBgCustomEpisode();
    EXPECT_FALSE(Music().isPlaying());

    settings->OnSoundButtonClick();
    settings->OnMusicButtonClick();
    EXPECT_TRUE(Music().isPlaying());
    // The sound switch clicks after it has taken effect: silent when turning off, heard when
    // turning on. The music switch adds no click, so there is one in all.
    EXPECT_EQ(PlaysOf("ButtonClick").size(), 1u);
    GameData::Reset();
    std::filesystem::remove_all(pattern);
}

}  // namespace

namespace {

// A sound device stand-in: keeps the clips it is given to play.
class DeviceBackend final : public Engine::AudioBackend {
public:
    std::vector<std::shared_ptr<const Engine::AudioClip>> given;

    // Hands out voice numbers from 1 upwards and does not reuse them.
    int OpenVoice() override { return ++voices_; }
    void CloseVoice(int) override {}
    void Play(int, std::shared_ptr<const Engine::AudioClip> clip, float, bool) override { given.push_back(std::move(clip)); }
    void Stop(int) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }
    bool IsPaused(int) const override { return false; }
    void Advance(double) override {}

private:
    int voices_ = 0;
};

// An empty clip counts as silent too, which is why the test below also compares sample counts.
bool Silent(const Engine::AudioClip& clip) {
    return std::all_of(clip.samples().begin(), clip.samples().end(), [](int16_t s) { return s == 0; });
}

// The tune takes longest to make: where nobody hears it, only its timing is.
TEST(SoundControllerBackends, ADevicePlaysTheTuneItselfAndTheSilentMixerItsTimingOnly) {
    GameData::Reset();
    // Declared outside the two blocks, so the clips outlive the world that played them and can be
    // compared at the end.
    std::shared_ptr<const Engine::AudioClip> heard, unheard;
    {
        Engine::World world;
        auto device = std::make_shared<DeviceBackend>();
        world.System<Engine::AudioSystem>().SetBackend(device);
        SoundController* sound = Engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
        sound->PlayBgCustomEpisode();
        sound->PlayDing();
        // The clips arrive in the order of the calls: the tune first, then the ding.
        ASSERT_EQ(device->given.size(), 2u);
        heard = device->given[0];
        EXPECT_FALSE(Silent(*heard));
        EXPECT_FALSE(Silent(*device->given[1])) << "effects too";
    }
    {
        Engine::World world;
        auto mixer = std::make_shared<Engine::NullAudioBackend>();
        world.System<Engine::AudioSystem>().SetBackend(mixer);
        SoundController* sound = Engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
        sound->PlayBgCustomEpisode();
        unheard = sound->bgSoundSource->clip;
        // The length must be the same on both backends, since anything timed by the tune would
        // otherwise run differently when nobody hears it.
        EXPECT_FLOAT_EQ(sound->ClipLength(sound->Listbg[0]), heard->length());
    }
    ASSERT_NE(unheard, nullptr);
    EXPECT_EQ(unheard->name(), heard->name());
    EXPECT_EQ(unheard->samples().size(), heard->samples().size()) << "the same length to the sample";
    EXPECT_EQ(unheard->sampleRate(), heard->sampleRate());

    const auto silence = Halvex::Plink::BackgroundTune::Silence();
    EXPECT_TRUE(Silent(*silence));
    EXPECT_EQ(silence->samples().size(), heard->samples().size());
    GameData::Reset();
}

}  // namespace
