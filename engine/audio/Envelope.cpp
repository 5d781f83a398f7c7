#include "engine/audio/Envelope.h"

#include <algorithm>

namespace Engine {

namespace {

float Held(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    const float intoDecay = t - e.attack;
    if (intoDecay < e.decay) return 1.0f - (1.0f - e.sustain) * (intoDecay / e.decay);
    return e.sustain;
}

}  // namespace

float Envelope::At(float t, float gate) const {
    if (t < 0.0f) return 0.0f;
    if (t < gate) return Held(*this, t);
    // Released from wherever the note had got to, so a short note never jumps.
    const float from = Held(*this, gate);
    const float intoRelease = t - gate;
    if (release <= 0.0f || intoRelease >= release) return 0.0f;
    return std::max(0.0f, from * (1.0f - intoRelease / release));
}

}  // namespace Engine
