/*
 * Tests the SDL backend against a mixer that runs in real time on its own thread. Voices are
 * opened first and then played by number, and state is polled from the test's thread. One test
 * follows a short clip to its end; the other fills the channels to see which voice yields.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sdl/SdlAudioBackend.h"

namespace {

using Engine::AudioClip;
using Engine::SdlAudioBackend;

// A square wave of 25 high and 25 low samples, so its period is 50 samples, or 441 Hz at a rate of
// 22050.
std::shared_ptr<const AudioClip> Tone(float seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 22050));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i % 50 < 25 ? 3000 : -3000);
    return AudioClip::Make("tone", 22050, std::move(samples));
}

// The tests run with SDL_AUDIODRIVER=dummy: a real mixer thread, no sound card.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = SdlAudioBackend::Create(&error);
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with a
        // null backend.
        ASSERT_NE(backend, nullptr) << error;
    }
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, AClipPlaysPausesAndEndsAsTheMainThreadSeesIt) {
    const int voice = backend->OpenVoice();
    backend->Play(voice, Tone(0.05f), 0.5f, false);
    EXPECT_TRUE(backend->IsPlaying(voice));
    backend->Pause(voice);
    EXPECT_TRUE(backend->IsPaused(voice));
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->Resume(voice);
    // The end of the 0.05 s clip arrives in real time, so poll every 10 ms. The cap of about 2 s
    // turns a voice that fails to end into a test failure instead of a hang.
    for (int waited = 0; backend->IsPlaying(voice) && waited < 2000; waited += 10) SDL_Delay(10);
    EXPECT_FALSE(backend->IsPlaying(voice));
    backend->Play(voice, AudioClip::Make("empty", 22050, {}), 1.0f, false);
    EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_F(SdlAudioBackendTest, ChannelsGrowToSixtyFourThenTheOldestOneShotMakesWay) {
    // Long enough that the clips should not run out while the channels are being filled.
    const auto longTone = Tone(5.0f);
    const int music = backend->OpenVoice();
    backend->Play(music, longTone, 0.5f, true);
    std::vector<int> effects;
    // 63 effects and the music make 64 voices, exactly the limit.
    for (int i = 0; i < 63; ++i) {
        effects.push_back(backend->OpenVoice());
        backend->Play(effects.back(), longTone, 0.2f, false);
    }
    EXPECT_EQ(backend->channels(), SdlAudioBackend::kMostChannels);
    for (int voice : effects) ASSERT_TRUE(backend->IsPlaying(voice));

    const int late = backend->OpenVoice();
    backend->Play(late, longTone, 0.2f, false);
    EXPECT_EQ(backend->channels(), SdlAudioBackend::kMostChannels);
    EXPECT_TRUE(backend->IsPlaying(late));
    EXPECT_FALSE(backend->IsPlaying(effects.front())) << "the oldest effect gave up its channel";
    EXPECT_TRUE(backend->IsPlaying(effects[1]));
    // The music started before every effect, so age alone would have chosen it; looping is what
    // spares it.
    EXPECT_TRUE(backend->IsPlaying(music)) << "looped music keeps its channel";
}

}  // namespace
