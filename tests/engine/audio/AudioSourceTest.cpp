/*
 * Tests how an AudioSource drives its voice, without sound hardware. The fixture installs a null
 * backend in the world's audio system before adding a source, then moves time by ticking the
 * world. Results are read both from the source and from the backend, whose first voice is number
 * 1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;

// A source on the null backend: clip ends and loops follow unscaled frame time.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.System<Engine::AudioSystem>().SetBackend(backend);
        source = Engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }

    // The sample count is seconds times rate: 0.5 s at 1000 gives 500 samples, and 0 s gives a
    // clip with none.
    static std::shared_ptr<const AudioClip> Clip(float seconds, int rate = 1000) {
        return AudioClip::Make("beep", rate, std::vector<int16_t>(static_cast<size_t>(seconds * rate), 1000));
    }

    Engine::World world;
    // Shared with the audio system, so the tests can query the same backend that the source plays
    // through.
    std::shared_ptr<Engine::NullAudioBackend> backend = std::make_shared<Engine::NullAudioBackend>();
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AOneShotEndsAfterItsLengthOfUnscaledTime) {
    world.time().timeScale = 0.25f;  // game time crawls; the clip does not
    source->clip = Clip(0.5f);
    source->Play();
    world.TickSeconds(0.45);
    EXPECT_TRUE(source->isPlaying());
    // This makes 0.55 s of real time, past the clip's 0.5 s. In game time scaled by 0.25 it would
    // be under 0.14 s, and the clip would still be playing.
    world.TickSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopWrapsRoundAndPauseHoldsItsPlace) {
    source->clip = Clip(0.5f);
    source->loop = true;
    source->Play();
    world.TickSeconds(1.2);
    EXPECT_TRUE(source->isPlaying());
    // 1.2 s is two full rounds of 0.5 s plus 0.2 s.
    EXPECT_NEAR(backend->PositionOf(1), 0.2, 0.02);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    world.TickSeconds(1.0);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(backend->PositionOf(1), 0.2, 0.02);
}

TEST_F(AudioSourceTest, NoClipOrAnEmptyOneNeverPlays) {
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->clip = Clip(0.0f);
    source->loop = true;
    source->Play();
    world.TickFrames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(backend->played().empty());
}

TEST_F(AudioSourceTest, VolumeReachesAPlayingClipAndIsHeardAtMostFull) {
    source->clip = Clip(1.0f);
    source->Play();
    source->SetVolume(0.3f);
    EXPECT_FLOAT_EQ(backend->VolumeOf(1), 0.3f);
    source->SetVolume(1.3f);
    EXPECT_FLOAT_EQ(source->volume(), 1.3f);
    // The source keeps the 1.3 it was given, while the backend receives it capped at 1.
    EXPECT_FLOAT_EQ(backend->VolumeOf(1), 1.0f);
}

TEST_F(AudioSourceTest, DestroyingTheSourceClosesItsVoice) {
    source->clip = Clip(1.0f);
    source->Play();
    EXPECT_EQ(backend->openVoices(), 1);
    Engine::GameObject::Destroy(&source->gameObject());
    // The voice count is read after a frame has run, giving the destruction a tick to take effect.
    world.TickFrames(1);
    EXPECT_EQ(backend->openVoices(), 0);
}

}  // namespace
