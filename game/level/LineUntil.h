#pragma once

#include <utility>

#include "engine/core/Vec2.h"

namespace Halvex::Plink {

// Small 2D geometry helpers: exchange, tolerance compare, cross product and
// the intersection of two segments.
class LineUntil final {
public:
    LineUntil() = delete;

    static constexpr float kTolerance = 0.00001f;

    template <class T>
    static void Swap(T& lhs, T& rhs) {
        T temp = std::move(lhs);
        lhs = std::move(rhs);
        rhs = std::move(temp);
    }
    static bool Approximately(float a, float b, float tolerance);
    static float CrossProduct2D(Engine::Vec2 a, Engine::Vec2 b);

    // True when the segments share a point (end points included), with that
    // point in `intersection`; for overlapping collinear segments, the middle
    // of the overlap. False, with (0, 0), when they do not meet or when the
    // first segment has no length (it has no direction to measure along).
    static bool IntersectLineSegments2D(Engine::Vec2 p1start, Engine::Vec2 p1end, Engine::Vec2 p2start,
                                        Engine::Vec2 p2end, Engine::Vec2& intersection);
};

}  // namespace Halvex::Plink
