#pragma once

namespace Engine {

// Attack, decay, sustain, release: how loud a note is over its life. Times
// are seconds, `sustain` a level in [0, 1]. A note held for `gate` seconds
// then releases, so it sounds for gate + release seconds in all.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.08f;

    // Level at `t` seconds into a note held for `gate` seconds; 0 after its release.
    float At(float t, float gate) const;
};

}  // namespace Engine
