/*
 * Fixes the numbers of the scene actions and of the two animation modes, and pairs each enumerator
 * with its name as text. The numbers are the stored form, so an existing one must not change.
 * Order in the name tables carries no number, since each entry spells out its enumerator; a new
 * action needs an entry both in the enum and in its table.
 */
#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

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
    // The value has to be written out: counting on from FadeScene would make this 7, a retired
    // number, and stored nodes holding 8 would match no enumerator.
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
    // Not zero: a value-initialised ActionType is Anim, so None has to be set explicitly.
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

// Stands after the namespace closes because a specialization must be declared in a namespace that
// encloses Engine's template, which Halvex::Plink does not.
template <>
struct Engine::EnumNames<Halvex::Plink::ActionType> {
    static constexpr EnumName<Halvex::Plink::ActionType> values[] = {
        {Halvex::Plink::ActionType::Anim, "Anim"},
        {Halvex::Plink::ActionType::Move, "Move"},
        {Halvex::Plink::ActionType::Scale, "Scale"},
        {Halvex::Plink::ActionType::Active, "Active"},
        {Halvex::Plink::ActionType::Fade, "Fade"},
        {Halvex::Plink::ActionType::Rotation, "Rotation"},
        {Halvex::Plink::ActionType::FadeScene, "FadeScene"},
        {Halvex::Plink::ActionType::Jump, "Jump"},
        {Halvex::Plink::ActionType::Shake, "Shake"},
        {Halvex::Plink::ActionType::ChangeOrderLayer, "ChangeOrderLayer"},
        {Halvex::Plink::ActionType::FadeSkeleton, "FadeSkeleton"},
        {Halvex::Plink::ActionType::KillAll, "KillAll"},
        {Halvex::Plink::ActionType::Init, "Init"},
        {Halvex::Plink::ActionType::MoveBy, "MoveBy"},
        {Halvex::Plink::ActionType::MoveCombo, "MoveCombo"},
        {Halvex::Plink::ActionType::SoundIfExist, "SoundIfExist"},
        {Halvex::Plink::ActionType::SoundRepeat, "SoundRepeat"},
        {Halvex::Plink::ActionType::TimeScaleAnim, "TimeScaleAnim"},
        {Halvex::Plink::ActionType::None, "None"},
        {Halvex::Plink::ActionType::ForceHidePieces, "ForceHidePieces"},
        {Halvex::Plink::ActionType::Vibrator, "Vibrator"},
        {Halvex::Plink::ActionType::ShowPopupWin, "ShowPopupWin"},
        {Halvex::Plink::ActionType::ShowPopupLose, "ShowPopupLose"},
    };
};

template <>
struct Engine::EnumNames<Halvex::Plink::AnimType> {
    static constexpr EnumName<Halvex::Plink::AnimType> values[] = {
        {Halvex::Plink::AnimType::Loop, "Loop"},
        {Halvex::Plink::AnimType::End, "End"},
    };
};
