#pragma once

#include "engine/core/Vec2.h"

namespace Engine {

// Phase values match the engine the game was written for; game code stores and compares them.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen during one frame. Positions are game screen pixels,
// origin at the bottom-left corner.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace Engine
