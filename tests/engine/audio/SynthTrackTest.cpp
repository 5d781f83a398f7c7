/*
 * Tests sound synthesis from the envelope through the mixed track to the encoded WAV bytes. Notes
 * and noise are added to a track of fixed rate and length, which is then read as raw float samples
 * or turned into a 16-bit clip scaled to a given peak.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/audio/Envelope.h"
#include "engine/audio/SynthTrack.h"
#include "engine/audio/WavFile.h"

namespace {

using Engine::Envelope;
using Engine::SynthNote;
using Engine::SynthTrack;

TEST(Envelope, RisesHoldsAndFallsToSilence) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. With a gate of 1 s, time 1.1 is
    // halfway through the release, so the level is 0.5 * 0.5 = 0.25. With a gate of 0.05 s the
    // release starts from 0.5 and is also half done at 0.15.
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, gate, level;
    } cases[] = {
        {0.0f, 1.0f, 0.0f},  {0.05f, 1.0f, 0.5f}, {0.1f, 1.0f, 1.0f}, {0.15f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},  {1.1f, 1.0f, 0.25f}, {1.2f, 1.0f, 0.0f},
        {0.15f, 0.05f, 0.25f},  // released mid-attack: falls from where it got to
    };
    for (const Case& c : cases) EXPECT_NEAR(e.At(c.t, c.gate), c.level, 1e-4f) << c.t << " of " << c.gate;
}

TEST(SynthTrack, TheSameNotesGiveTheSameSamplesAndTheLoudestReachesThePeak) {
    // Each call builds a new track, so equal output means that neither the note nor the noise
    // depends on state left by an earlier render.
    auto render = [] {
        SynthTrack track(8000, 0.5f);
        SynthNote note;
        note.frequency = 300.0f;
        note.endFrequency = 600.0f;
        note.vibratoHz = 5.0f;
        note.vibratoDepth = 0.02f;
        track.Add(note);
        track.Add(Engine::NoiseBurst{});
        return track.ToClip("x", 0.5f);
    };
    const auto a = render();
    const auto b = render();
    ASSERT_EQ(a->samples(), b->samples());
    int peak = 0;
    for (int16_t s : a->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The target is 16383.5, which no integer sample can hit, so allow a little for rounding.
    EXPECT_NEAR(peak, 0.5 * 32767, 2);
    EXPECT_EQ(a->samples().back(), 0) << "a one-shot ends on silence";
}

TEST(SynthTrack, ALoopFoldsWhatRingsPastItsEndOntoItsStart) {
    SynthNote late;
    // The note is held from 0.9 to 1.2 s in a track of 1 s. Sample 100 is 0.1 s, where the wrapped
    // note is 0.2 s old and still held.
    late.start = 0.9f;
    late.gate = 0.3f;
    SynthTrack loop(1000, 1.0f, true);
    loop.Add(late);
    SynthTrack once(1000, 1.0f, false);
    once.Add(late);
    EXPECT_NE(loop.samples()[100], 0.0f);  // 0.2 s past the end, wrapped
    EXPECT_EQ(once.samples()[100], 0.0f);
}

TEST(SynthTrack, ToneAboveHalfTheSampleRateIsLeftOut) {
    SynthTrack track(8000, 0.2f);
    SynthNote high;
    // Half of 8000 is 4000 Hz, so this tone is above what the track can represent.
    high.frequency = 5000.0f;  // would fold back to 3 kHz
    track.Add(high);
    for (float s : track.samples()) ASSERT_EQ(s, 0.0f);
}

TEST(WavFile, HeaderDescribesMono16BitPcmAtTheClipsRate) {
    const auto clip = Engine::AudioClip::Make("c", 22050, {0, 1000, -1000});
    const auto bytes = Engine::WavFile::Encode(*clip);
    // A 44-byte header, then three samples of two bytes.
    ASSERT_EQ(bytes.size(), 44u + 6u);
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // WAV fields are little-endian, so the low byte comes first.
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8); };
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    // The RIFF size leaves out the first 8 bytes of the file: 50 - 8 = 42.
    EXPECT_EQ(u32(4), 36u + 6u);
    EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 6u);
    // Samples start at byte 44, so byte 46 holds the second one.
    EXPECT_EQ(static_cast<int16_t>(u16(46)), 1000);
}

}  // namespace
