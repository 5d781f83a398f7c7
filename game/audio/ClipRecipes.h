#pragma once

#include "game/audio/GameClips.h"

namespace Halvex::Plink {

// The game's sound effects, each a short synthesized recipe: bright,
// rounded tones (sines and soft triangles, low-passed squares) with quick
// attacks and gentle tails, so they sit over the music without biting.
class ClipRecipes final {
public:
    ClipRecipes() = delete;

    static GameClips::Clip ButtonClick();
    static GameClips::Clip StageSuccess();
    static GameClips::Clip StageFail();
    static GameClips::Clip Ding();
    static GameClips::Clip CoinCollect();
    static GameClips::Clip CatMew();
    static GameClips::Clip FailColider();
    static GameClips::Clip ComeHome();
    static GameClips::Clip FightCloud();
    static GameClips::Clip FootSteps();
    static GameClips::Clip CoinsToWallet();
    static GameClips::Clip MoleThrow();
    static GameClips::Clip MoleGivesGift();
    static GameClips::Clip GiftOpen();

    // Hz of a MIDI note number (69: A4, 440 Hz).
    static float Pitch(float midi);
};

}  // namespace Halvex::Plink
