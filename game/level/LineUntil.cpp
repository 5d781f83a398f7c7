#include "game/level/LineUntil.h"

#include <algorithm>
#include <cmath>

namespace Halvex::Plink {

using Engine::Vec2;

bool LineUntil::Approximately(float a, float b, float tolerance) { return std::abs(a - b) <= tolerance; }

float LineUntil::CrossProduct2D(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

bool LineUntil::IntersectLineSegments2D(Vec2 p1start, Vec2 p1end, Vec2 p2start, Vec2 p2end, Vec2& intersection) {
    intersection = {};
    const Vec2 r = p1end - p1start;
    const Vec2 s = p2end - p2start;
    const Vec2 q = p2start - p1start;
    const float rr = Vec2::Dot(r, r);
    // A point as first segment: the collinear branch would divide by its zero length.
    if (rr <= kTolerance * kTolerance) return false;

    const float d = CrossProduct2D(r, s);
    if (std::abs(d) > kTolerance) {
        const float u = CrossProduct2D(q, r) / d;
        if (u < 0.0f || u > 1.0f) return false;
        const float t = CrossProduct2D(q, s) / d;
        if (t < 0.0f || t > 1.0f) return false;
        intersection = p1start + t * r;
        return true;
    }
    if (std::abs(CrossProduct2D(q, r)) > kTolerance) return false;  // parallel, apart

    // On one line: where the second segment's ends fall along the first.
    float t0 = Vec2::Dot(q, r) / rr;
    float t1 = t0 + Vec2::Dot(s, r) / rr;
    if (Vec2::Dot(s, r) < 0.0f) Swap(t0, t1);
    if (t0 > 1.0f || t1 < 0.0f) return false;
    const float from = std::max(t0, 0.0f);
    const float t = from + (std::min(t1, 1.0f) - from) * 0.5f;
    intersection = p1start + t * r;
    return true;
}

}  // namespace Halvex::Plink
