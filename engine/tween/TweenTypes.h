#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"

namespace Engine {

// How a looping tween starts its next cycle. Numbers as level data stores them.
enum class LoopType {
    Restart = 0,      // jump back to the start values
    Yoyo = 1,         // play backwards, then forwards again
    Incremental = 2,  // each cycle continues from where the last one ended
};

// Who a tween belongs to, so one owner's tweens can be killed without
// touching the others' (a lost level kills its own, not the lobby's).
// Any small number is a valid group; these are the ones the game names.
enum class TweenGroup : uint8_t {
    General = 0,  // UI, popups, lobby: the default
    Level = 1,    // a level's objects and its hints
};

}  // namespace Engine

template <>
struct Engine::EnumNames<Engine::LoopType> {
    static constexpr EnumName<Engine::LoopType> values[] = {
        {Engine::LoopType::Restart, "Restart"},
        {Engine::LoopType::Yoyo, "Yoyo"},
        {Engine::LoopType::Incremental, "Incremental"},
    };
};
