#pragma once

#include <string_view>

#include "game/audio/GameClips.h"

namespace Halvex::Plink {

// The game's one background tune: 16 bars at 120 beats a minute (32 s) of
// plucked chords, a soft bass, a marimba-like melody and a light shaker,
// written to loop: the last bar leads back into the first and the tails
// that ring past the end fold onto the start.
class BackgroundTune final {
public:
    static constexpr std::string_view kName = "BgTune";
    static constexpr float kBeatsPerMinute = 120.0f;
    static constexpr int kBars = 16;

    BackgroundTune() = delete;

    static GameClips::Clip Make();
    // A clip of the tune's name and exact length that holds only silence.
    static GameClips::Clip Silence();
    static float Seconds();
};

}  // namespace Halvex::Plink
