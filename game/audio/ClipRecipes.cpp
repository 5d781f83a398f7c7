/*
 * Builds the short sound effects in code. Each recipe opens a track of fixed length, adds notes,
 * noise bursts or both at start times in seconds, and hands the track to ToClip, which must come
 * last. The helpers above the recipes cover the recurring shapes, and Pitch turns note numbers
 * into hertz for them. Recipes share no changing state, so they can be called in any order. A clip
 * carries the string given to ToClip, which can differ from the method's name: FootSteps makes
 * "FootStepSfx".
 */
#include "game/audio/ClipRecipes.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/audio/SynthTrack.h"

namespace Halvex::Plink {

namespace {

using Engine::Envelope;
using Engine::NoiseBurst;
using Engine::SynthNote;
using Engine::SynthTrack;
using Engine::Waveform;

constexpr int kRate = GameClips::kSampleRate;

// A struck, fading tone: no sustain, so it rings out like a bell or a key.
constexpr Envelope kPluck{0.003f, 0.25f, 0.0f, 0.1f};
// AddBell replaces the decay given here with its own seconds argument.
constexpr Envelope kBell{0.002f, 0.45f, 0.0f, 0.3f};

// A bell: the tone plus quiet, higher partials that give it its shimmer.
void AddBell(SynthTrack& track, float start, float midi, float volume, float seconds = 0.35f) {
    // A copy, so that each bell can have its own decay. The same seconds value is the gate, so the
    // tone fades over the span it is held.
    Envelope ring = kBell;
    ring.decay = seconds;
    // The third partial is slightly off a whole multiple: over 440 Hz it lies at 1324.4, not 1320,
    // which makes it beat gently like metal. Volume is that of the lowest partial alone; the three
    // shares add up to 1.47 times as much.
    for (auto [ratio, share] : {std::pair{1.0f, 1.0f}, {2.0f, 0.35f}, {3.01f, 0.12f}}) {
        SynthNote note;
        note.start = start;
        note.gate = seconds;
        note.frequency = ClipRecipes::Pitch(midi) * ratio;
        note.volume = volume * share;
        note.envelope = ring;
        track.Add(note);
    }
}

void AddTone(SynthTrack& track, float start, float gate, float midi, float volume, Waveform wave,
             Envelope envelope, float lowPass = 0.0f) {
    SynthNote note;
    note.start = start;
    note.gate = gate;
    note.frequency = ClipRecipes::Pitch(midi);
    note.volume = volume;
    note.waveform = wave;
    note.envelope = envelope;
    note.lowPassHz = lowPass;
    track.Add(note);
}

// Bells of 0.18 s overlap when step is shorter, as with the 0.06 to 0.08 s used below, and so
// blend into a shimmer.
void AddSparkle(SynthTrack& track, float start, std::initializer_list<float> midis, float step, float volume) {
    float at = start;
    for (float midi : midis) {
        AddBell(track, at, midi, volume, 0.18f);
        at += step;
    }
}

// A soft tap: a short low thump under a puff of filtered noise.
void AddStep(SynthTrack& track, float start, float pitch, uint32_t seed) {
    SynthNote thump;
    thump.start = start;
    thump.gate = 0.02f;
    // Here pitch is in hertz, not a note number as in the other helpers: 160 glides down to 88.
    thump.frequency = pitch;
    thump.endFrequency = pitch * 0.55f;
    thump.volume = 0.6f;
    thump.envelope = {0.002f, 0.03f, 0.2f, 0.05f};
    track.Add(thump);
    NoiseBurst puff;
    puff.start = start;
    puff.gate = 0.015f;
    puff.volume = 0.25f;
    puff.envelope = {0.001f, 0.015f, 0.2f, 0.03f};
    puff.lowPassHz = 1800.0f;
    puff.highPassHz = 300.0f;
    puff.seed = seed;
    track.Add(puff);
}

}  // namespace

// Equal temperament: note 69 is 440 Hz and 12 notes double it, so 81 gives 880 and 57 gives 220.
// Fractions are valid, and StageFail uses them for small glides.
float ClipRecipes::Pitch(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

GameClips::Clip ClipRecipes::ButtonClick() {
    SynthTrack track(kRate, 0.09f);
    // Neither the pop nor the tick sets a start, so both begin together at the default one.
    SynthNote pop;
    pop.gate = 0.015f;
    pop.frequency = 700.0f;
    pop.endFrequency = 1250.0f;
    pop.volume = 0.8f;
    pop.envelope = {0.001f, 0.02f, 0.3f, 0.05f};
    track.Add(pop);
    NoiseBurst tick;
    tick.gate = 0.004f;
    tick.volume = 0.15f;
    tick.envelope = {0.0005f, 0.004f, 0.0f, 0.01f};
    tick.highPassHz = 2500.0f;
    tick.seed = 11;
    track.Add(tick);
    return track.ToClip("ButtonClick", 0.7f);
}

GameClips::Clip ClipRecipes::StageSuccess() {
    // The held chord sets the length: it starts at 0.48 s, is held for 1 s and takes 0.6 s to
    // release, ending at 2.08 s.
    SynthTrack track(kRate, 2.2f);
    // A rising C major arpeggio, then the chord held with a sparkle on top.
    const float run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        AddTone(track, 0.11f * static_cast<float>(i), 0.1f, run[i], 0.45f, Waveform::Triangle, kPluck, 3000.0f);
        // Each note of the run is doubled by a quiet bell an octave higher.
        AddBell(track, 0.11f * static_cast<float>(i), run[i] + 12.0f, 0.12f, 0.2f);
    }
    for (float midi : {72.0f, 76.0f, 79.0f, 84.0f}) {
        AddTone(track, 0.48f, 1.0f, midi, 0.22f, Waveform::Triangle, {0.02f, 0.3f, 0.6f, 0.6f}, 2500.0f);
    }
    AddTone(track, 0.48f, 1.0f, 48.0f, 0.35f, Waveform::Sine, {0.01f, 0.3f, 0.5f, 0.6f});
    // The chord's own four notes two octaves up, entering 0.07 s after it.
    AddSparkle(track, 0.55f, {96, 100, 103, 108}, 0.07f, 0.08f);
    return track.ToClip("StageSuccess", 0.8f);
}

GameClips::Clip ClipRecipes::StageFail() {
    SynthTrack track(kRate, 1.7f);
    // Four sagging "wah" notes, the last one drooping longer.
    const float fall[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        SynthNote wah;
        wah.start = 0.3f * static_cast<float>(i);
        wah.gate = i == 3 ? 0.55f : 0.22f;
        wah.frequency = Pitch(fall[i]);
        // Glides down by a fraction of a semitone, except for the last note, which sinks from 64
        // to 62.5.
        wah.endFrequency = Pitch(fall[i] - (i == 3 ? 1.5f : 0.4f));
        wah.volume = 0.5f;
        wah.waveform = Waveform::Triangle;
        wah.envelope = {0.03f, 0.1f, 0.7f, 0.12f};
        // Only the last note gets a vibrato rate, though the depth is set on all four.
        wah.vibratoHz = i == 3 ? 5.5f : 0.0f;
        wah.vibratoDepth = 0.012f;
        wah.lowPassHz = 1400.0f;
        track.Add(wah);
    }
    return track.ToClip("StageFail", 0.75f);
}

GameClips::Clip ClipRecipes::Ding() {
    SynthTrack track(kRate, 0.6f);
    AddBell(track, 0.0f, 88.0f, 0.5f, 0.3f);   // E6
    AddBell(track, 0.07f, 95.0f, 0.3f, 0.25f);  // B6, a fifth above
    return track.ToClip("Ding", 0.75f);
}

GameClips::Clip ClipRecipes::CoinCollect() {
    SynthTrack track(kRate, 0.42f);
    AddTone(track, 0.0f, 0.06f, 83.0f, 0.4f, Waveform::Square, {0.002f, 0.03f, 0.6f, 0.02f}, 2600.0f);
    // Starts just after the first note's 0.06 s gate and lies five semitones higher; the bell
    // below joins it an octave up.
    AddTone(track, 0.07f, 0.05f, 88.0f, 0.4f, Waveform::Square, {0.002f, 0.25f, 0.0f, 0.1f}, 2600.0f);
    AddBell(track, 0.07f, 100.0f, 0.08f, 0.15f);
    return track.ToClip("CoinCollect", 0.7f);
}

GameClips::Clip ClipRecipes::CatMew() {
    SynthTrack track(kRate, 0.75f);
    // "Mi-aow": the pitch rises, then falls, with a little waver; a few
    // pure partials under a low pass stand in for the cat's throat.
    for (auto [ratio, share] : {std::pair{1.0f, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.25f}, {4.0f, 0.1f}}) {
        SynthNote mew;
        mew.gate = 0.5f;
        // All three points of the glide are scaled by the same ratio, so the partials move in
        // parallel and are heard as one voice. The second goes 1120, 1840, 1200 Hz.
        mew.frequency = 560.0f * ratio;
        mew.midFrequency = 920.0f * ratio;
        mew.midAt = 0.3f;
        mew.endFrequency = 600.0f * ratio;
        mew.volume = 0.45f * share;
        mew.envelope = {0.06f, 0.15f, 0.75f, 0.18f};
        mew.vibratoHz = 7.0f;
        mew.vibratoDepth = 0.015f;
        mew.lowPassHz = 3200.0f;
        track.Add(mew);
    }
    return track.ToClip("CatMewEf", 0.7f);
}

GameClips::Clip ClipRecipes::FailColider() {
    SynthTrack track(kRate, 0.55f);
    SynthNote bonk;
    bonk.gate = 0.25f;
    bonk.frequency = 620.0f;
    // A fall of a little over two octaves within one note.
    bonk.endFrequency = 140.0f;
    bonk.volume = 0.55f;
    bonk.waveform = Waveform::Square;
    bonk.envelope = {0.002f, 0.12f, 0.5f, 0.2f};
    bonk.vibratoHz = 28.0f;  // a buzzing wobble: something went wrong
    bonk.vibratoDepth = 0.06f;
    bonk.lowPassHz = 1500.0f;
    track.Add(bonk);
    NoiseBurst zap;
    zap.gate = 0.06f;
    zap.volume = 0.35f;
    zap.lowPassHz = 4000.0f;
    zap.highPassHz = 800.0f;
    zap.seed = 7;
    track.Add(zap);
    return track.ToClip("FailColider", 0.8f);
}

GameClips::Clip ClipRecipes::ComeHome() {
    SynthTrack track(kRate, 0.8f);
    AddTone(track, 0.0f, 0.1f, 79.0f, 0.45f, Waveform::Triangle, kPluck, 3200.0f);   // G5
    AddTone(track, 0.12f, 0.25f, 84.0f, 0.5f, Waveform::Triangle, {0.003f, 0.3f, 0.3f, 0.2f}, 3200.0f);  // C6
    // Enters 0.04 s after the second note and repeats its C one and two octaves up, with a G
    // between.
    AddSparkle(track, 0.16f, {96, 103, 108}, 0.06f, 0.1f);
    return track.ToClip("ComeHome", 0.75f);
}

GameClips::Clip ClipRecipes::FightCloud() {
    SynthTrack track(kRate, 1.0f);
    // A scuffle: puffs of dust at uneven moments, boings and a hiss.
    const float puffs[] = {0.0f, 0.09f, 0.16f, 0.29f, 0.37f, 0.5f, 0.58f, 0.71f};
    uint32_t seed = 21;
    for (float at : puffs) {
        NoiseBurst puff;
        puff.start = at;
        puff.gate = 0.04f;
        puff.volume = 0.35f;
        puff.lowPassHz = 2200.0f;
        puff.highPassHz = 250.0f;
        // Seeds run from 21 to 28, so no two puffs share one.
        puff.seed = seed++;
        track.Add(puff);
    }
    for (float at : {0.05f, 0.33f, 0.62f}) {
        SynthNote boing;
        // The three starts fall between puffs, so each boing, an octave's rise, has its own
        // moment.
        boing.start = at;
        boing.gate = 0.08f;
        boing.frequency = 260.0f;
        boing.endFrequency = 520.0f;
        boing.volume = 0.3f;
        boing.waveform = Waveform::Triangle;
        boing.envelope = {0.003f, 0.05f, 0.5f, 0.06f};
        track.Add(boing);
    }
    NoiseBurst hiss;
    hiss.start = 0.2f;
    hiss.gate = 0.25f;
    hiss.volume = 0.12f;
    hiss.envelope = {0.05f, 0.1f, 0.6f, 0.1f};
    hiss.highPassHz = 3500.0f;
    hiss.seed = 99;
    track.Add(hiss);
    return track.ToClip("FightClound", 0.75f);
}

GameClips::Clip ClipRecipes::FootSteps() {
    // Light paws for the length of a run (two seconds): eight steps,
    // alternating a little in pitch like left and right.
    SynthTrack track(kRate, 2.0f);
    for (int i = 0; i < 8; ++i) {
        // Steps are 0.245 s apart and the last begins at 1.735 s, leaving room for its tail within
        // the two seconds. Even steps take the lower pitch, and each has its own noise seed.
        AddStep(track, 0.02f + 0.245f * static_cast<float>(i), i % 2 ? 190.0f : 160.0f, 40u + static_cast<uint32_t>(i));
    }
    return track.ToClip("FootStepSfx", 0.55f);
}

GameClips::Clip ClipRecipes::CoinsToWallet() {
    SynthTrack track(kRate, 0.9f);
    // A little shower of coins, climbing as they land.
    const float midis[] = {83, 86, 88, 91, 95};
    for (int i = 0; i < 5; ++i) {
        const float at = 0.085f * static_cast<float>(i);
        AddTone(track, at, 0.03f, midis[i], 0.3f, Waveform::Square, {0.002f, 0.12f, 0.0f, 0.08f}, 3000.0f);
        // The bell follows its coin by 0.02 s, an octave higher, like the ring after the strike.
        AddBell(track, at + 0.02f, midis[i] + 12.0f, 0.08f, 0.12f);
    }
    return track.ToClip("CoinSfx", 0.7f);
}

GameClips::Clip ClipRecipes::MoleThrow() {
    SynthTrack track(kRate, 0.6f);
    NoiseBurst whoosh;
    whoosh.gate = 0.3f;
    whoosh.volume = 0.4f;
    // The slow attack makes the noise swell instead of striking, while the tone below climbs from
    // 300 to 900 Hz alongside it.
    whoosh.envelope = {0.12f, 0.1f, 0.6f, 0.2f};
    whoosh.lowPassHz = 2500.0f;
    whoosh.highPassHz = 500.0f;
    whoosh.seed = 5;
    track.Add(whoosh);
    SynthNote rise;
    rise.gate = 0.35f;
    rise.frequency = 300.0f;
    rise.endFrequency = 900.0f;
    rise.volume = 0.25f;
    rise.envelope = {0.05f, 0.1f, 0.7f, 0.15f};
    track.Add(rise);
    return track.ToClip("ThrowSfx", 0.7f);
}

GameClips::Clip ClipRecipes::MoleGivesGift() {
    SynthTrack track(kRate, 0.8f);
    SynthNote pop;
    pop.gate = 0.05f;
    pop.frequency = 400.0f;
    pop.endFrequency = 1100.0f;
    pop.volume = 0.5f;
    pop.envelope = {0.002f, 0.05f, 0.4f, 0.06f};
    track.Add(pop);
    // Starts once the pop's 0.05 s gate has ended, so the two are heard as cause and effect.
    AddSparkle(track, 0.08f, {84, 88, 91, 96}, 0.08f, 0.25f);
    return track.ToClip("MoleGivesGiftSfx", 0.75f);
}

GameClips::Clip ClipRecipes::GiftOpen() {
    SynthTrack track(kRate, 1.4f);
    for (int i = 0; i < 3; ++i) {  // ribbon and paper
        NoiseBurst rustle;
        // The rustles start at 0, 0.07 and 0.14 s, and the last gate closes at 0.19 s, before the
        // sparkle and chord enter together at 0.25 s.
        rustle.start = 0.07f * static_cast<float>(i);
        rustle.gate = 0.05f;
        rustle.volume = 0.25f;
        rustle.highPassHz = 2000.0f;
        rustle.seed = 60u + static_cast<uint32_t>(i);
        track.Add(rustle);
    }
    AddSparkle(track, 0.25f, {84, 88, 91, 96, 100}, 0.07f, 0.3f);
    for (float midi : {72.0f, 79.0f, 84.0f}) {
        // Root, fifth and octave of C without a third, a soft bed for the sparkle. It is held to
        // 0.75 s and released by 1.25 s, inside the 1.4 s track.
        AddTone(track, 0.25f, 0.5f, midi, 0.15f, Waveform::Sine, {0.05f, 0.3f, 0.5f, 0.5f});
    }
    return track.ToClip("GiftOpenSfx", 0.8f);
}

}  // namespace Halvex::Plink
