/*
 * Synthesises the tune from small note tables. Make opens a track of Seconds() length, lets four
 * helpers each add one layer to it, and only then turns it into a clip. Start times are counted in
 * beats and scaled by kBeat, so they follow the tempo, while the envelopes and some gates are
 * plain seconds and do not. Silence skips the synthesis and gives a clip of the same name and
 * length.
 */
#include "game/audio/BackgroundTune.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SynthTrack.h"
#include "game/audio/ClipRecipes.h"

namespace Halvex::Plink {

namespace {

using Engine::Envelope;
using Engine::NoiseBurst;
using Engine::SynthNote;
using Engine::SynthTrack;
using Engine::Waveform;

// Seconds in one beat: 60 / 120 = 0.5.
constexpr float kBeat = 60.0f / BackgroundTune::kBeatsPerMinute;

// Chord roots per bar (MIDI, octave 3) and whether the chord is minor.
struct Chord {
    float root;
    bool minor;
};
// Indexed by bar number. Too many entries fail to compile, but missing ones would be filled with
// root 0, major, so keep one per bar when kBars changes.
constexpr std::array<Chord, BackgroundTune::kBars> kChords{{
    {48, false}, {55, false}, {57, true}, {53, false},  // C G Am F
    {48, false}, {55, false}, {53, false}, {55, false},  // C G F G
    {57, true}, {53, false}, {48, false}, {55, false},   // Am F C G
    {53, false}, {55, false}, {48, false}, {55, false},  // F G C G: back to the top
}};

// The melody: start beat, length in beats, MIDI note. Pentatonic on C, so
// every note sits well on the chords under it.
struct Note {
    float beat;
    float beats;
    float midi;
};
// Beats count from the start of the tune, so bar b, from 0, begins at beat 4 * b. The last note
// begins at 62 and is 2 long, ending on beat 64, where the loop turns.
constexpr Note kMelody[] = {
    // Bars 1-4
    {0, 1, 76}, {1, 1, 79}, {2, 1.5f, 84}, {3.5f, 0.5f, 79},
    {4, 1, 74}, {5, 1, 79}, {6, 1, 81}, {7, 1, 79},
    {8, 1, 76}, {9, 1, 81}, {10, 1, 84}, {11, 1, 81},
    {12, 1.5f, 79}, {13.5f, 0.5f, 81}, {14, 2, 79},
    // Bars 5-8
    {16, 1, 76}, {17, 1, 79}, {18, 1, 84}, {19, 1, 86},
    {20, 1.5f, 86}, {21.5f, 0.5f, 84}, {22, 1, 81}, {23, 1, 79},
    {24, 1, 81}, {25, 1, 84}, {26, 1, 81}, {27, 1, 77},
    {28, 2, 79}, {30, 1, 74}, {31, 1, 76},
    // Bars 9-12
    {32, 2, 84}, {34, 1, 81}, {35, 1, 79},
    {36, 1, 81}, {37, 1, 77}, {38, 2, 76},
    {40, 0.5f, 76}, {40.5f, 0.5f, 79}, {41, 1, 84}, {42, 1, 88}, {43, 1, 86},
    {44, 1, 84}, {45, 1, 86}, {46, 2, 79},
    // Bars 13-16
    {48, 1, 81}, {49, 1, 84}, {50, 1, 81}, {51, 1, 77},
    {52, 1, 79}, {53, 1, 81}, {54, 1, 86}, {55, 1, 83},
    {56, 1.5f, 84}, {57.5f, 0.5f, 79}, {58, 2, 76},
    {60, 1, 74}, {61, 1, 79}, {62, 2, 74},
};

// AddMelody replaces the decay given here for each note; the other values are used as they stand.
constexpr Envelope kMarimba{0.004f, 0.35f, 0.0f, 0.15f};
constexpr Envelope kPluckedChord{0.006f, 0.3f, 0.1f, 0.2f};
constexpr Envelope kBass{0.01f, 0.2f, 0.55f, 0.12f};

float Hz(float midi) { return ClipRecipes::Pitch(midi); }

void AddMelody(SynthTrack& track) {
    for (const Note& n : kMelody) {
        const float start = n.beat * kBeat;
        // Held for 80% of its written length, which separates repeated notes: one beat gives 0.4 s
        // of 0.5 s.
        const float gate = n.beats * kBeat * 0.8f;
        // The tone with a quiet fourth harmonic: a wooden, marimba-like knock.
        for (auto [ratio, share] : {std::pair{1.0f, 0.32f}, {4.0f, 0.05f}}) {
            SynthNote note;
            note.start = start;
            note.gate = gate;
            note.frequency = Hz(n.midi) * ratio;
            note.volume = share;
            note.envelope = kMarimba;
            // Longer notes fade more slowly: half a beat decays in 0.325 s, one beat in 0.45 s,
            // two in 0.7 s.
            note.envelope.decay = 0.2f + 0.25f * n.beats;
            track.Add(note);
        }
    }
}

void AddChords(SynthTrack& track) {
    for (int bar = 0; bar < BackgroundTune::kBars; ++bar) {
        const Chord& chord = kChords[static_cast<size_t>(bar)];
        const float third = chord.minor ? 3.0f : 4.0f;
        // A close triad one octave above the stored root. A minor, root 57, gives 69, 72 and 76; a
        // major chord has its middle tone one semitone higher.
        const float tones[] = {chord.root + 12, chord.root + 12 + third, chord.root + 19};
        // Off-beat plucks, the bounce of a casual tune.
        for (int eighth = 1; eighth < 8; eighth += 2) {
            for (float midi : tones) {
                SynthNote pluck;
                // Odd eighths fall halfway between beats: bar 1, eighth 3 is (4 + 1.5) * 0.5 =
                // 2.75 s.
                pluck.start = (static_cast<float>(bar * 4) + 0.5f * static_cast<float>(eighth)) * kBeat;
                pluck.gate = 0.12f;
                pluck.frequency = Hz(midi);
                pluck.volume = 0.07f;
                pluck.waveform = Waveform::Triangle;
                pluck.envelope = kPluckedChord;
                pluck.lowPassHz = 2200.0f;
                track.Add(pluck);
            }
        }
    }
}

void AddBass(SynthTrack& track) {
    for (int bar = 0; bar < BackgroundTune::kBars; ++bar) {
        const Chord& chord = kChords[static_cast<size_t>(bar)];
        // Beat offset and note: the low root, the fifth above it, the low root again, with no new
        // note on beat 1. C, root 48, gives 36, 43, 36.
        const float pattern[][2] = {{0, chord.root - 12}, {2, chord.root - 5}, {3, chord.root - 12}};
        for (const auto& [beat, midi] : pattern) {
            SynthNote bass;
            bass.start = (static_cast<float>(bar * 4) + beat) * kBeat;
            bass.gate = kBeat * 0.7f;
            bass.frequency = Hz(midi);
            bass.volume = 0.28f;
            bass.waveform = Waveform::Triangle;
            bass.envelope = kBass;
            bass.lowPassHz = 600.0f;
            track.Add(bass);
        }
    }
}

void AddShaker(SynthTrack& track) {
    const int eighths = BackgroundTune::kBars * 8;
    for (int i = 0; i < eighths; ++i) {
        NoiseBurst shake;
        shake.start = 0.5f * static_cast<float>(i) * kBeat;
        shake.gate = 0.01f;
        shake.volume = i % 2 ? 0.05f : 0.025f;  // leaning on the off-beats
        shake.envelope = {0.002f, 0.02f, 0.0f, 0.04f};
        shake.highPassHz = 6000.0f;
        // Each burst has its own seed, 300 to 427 over the 128 eighths.
        shake.seed = 300u + static_cast<uint32_t>(i);
        track.Add(shake);
    }
}

}  // namespace

// Four beats to a bar: 16 * 4 * 0.5 = 32 s.
float BackgroundTune::Seconds() { return static_cast<float>(kBars * 4) * kBeat; }

// The samples are value-initialised, so they are all zero. The clamp keeps a negative length out
// of the conversion to size_t, which would be undefined.
GameClips::Clip BackgroundTune::Silence() {
    // As many samples as the track Make fills.
    const auto samples = static_cast<size_t>(std::max(0.0f, Seconds()) * static_cast<float>(GameClips::kSampleRate));
    return Engine::AudioClip::Make(std::string(kName), GameClips::kSampleRate, std::vector<int16_t>(samples));
}

GameClips::Clip BackgroundTune::Make() {
    SynthTrack track(GameClips::kSampleRate, Seconds(), true);
    AddChords(track);
    AddBass(track);
    AddMelody(track);
    AddShaker(track);
    return track.ToClip(std::string(kName), 0.7f);
}

}  // namespace Halvex::Plink
