#pragma once

#include <cstdint>

namespace Halvex::Plink {

// What one ActionController does, numbered as level templates store it.
// The gaps (7, 16-18, 21-24, 27) are retired actions; a node holding one of
// those numbers does nothing.
enum class ActionType : std::int32_t {
    Anim = 0,
    Move = 1,
    Scale = 2,
    Active = 3,
    Fade = 4,
    Rotation = 5,
    FadeScene = 6,
    Jump = 8,
    Shake = 9,
    ChangeOrderLayer = 10,
    FadeSkeleton = 11,
    KillAll = 12,
    Init = 13,
    MoveBy = 14,
    MoveCombo = 15,
    SoundIfExist = 19,
    SoundRepeat = 20,
    TimeScaleAnim = 25,
    None = 26,
    ForceHidePieces = 28,
    Vibrator = 29,
    ShowPopupWin = 30,
    ShowPopupLose = 31,
};

// How an animation action plays its animation: looping for `timeAction`
// seconds, or once to its end.
enum class AnimType : std::int32_t { Loop = 0, End = 1 };

}  // namespace Halvex::Plink
