#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"

namespace Engine {

// Cuts a simple polygon into convex pieces that Box2D accepts as they are:
// 3 to 8 points, counter-clockwise, no two points closer than its weld
// distance, a clear area. Box2D asserts on anything else, so every outline
// goes through here first.
class ConvexSplitter final {
public:
    struct Result {
        std::vector<std::vector<Vec2>> pieces;  // empty when the outline is refused
        std::string error;                      // why it was refused
        bool tooSmall = false;                  // refused only for lack of area (a scale near zero)
    };

    static Result Split(std::vector<Vec2> outline);

    // Closer points would be merged by Box2D (it welds below 0.0025).
    static constexpr float kMinPointDistance = 0.005f;
    static constexpr float kMinArea = 1.0e-5f;  // square units
};

}  // namespace Engine
