/*
 * Checks an outline and cuts it into convex counter-clockwise pieces. Split rejects non-finite
 * points, removes redundant ones, refuses crossing or flat outlines, then fixes the winding. A
 * small convex outline passes through whole; others are ear-clipped into triangles. The order
 * matters, because the convexity and ear tests read a positive turn as a convex corner, which
 * holds only once the winding is counter-clockwise.
 */
#include "engine/physics/ConvexSplitter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Positive for a left turn at b, negative for a right turn, zero for a straight run or a full
// reversal.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - b); }

// Shoelace sum, positive when counter-clockwise: the unit square from (0, 0) adds 0 + 1 + 1 + 0,
// halved to 1.
float SignedArea(const std::vector<Vec2>& p) {
    float twice = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
    return twice * 0.5f;
}

// Drops points that Box2D would weld or that lie on the line of their neighbours.
void Clean(std::vector<Vec2>& p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 prev = p[(i + p.size() - 1) % p.size()];
            Vec2 next = p[(i + 1) % p.size()];
            float in = Vec2::Distance(prev, p[i]);
            float out = Vec2::Distance(p[i], next);
            bool welded = out < ConvexSplitter::kMinPointDistance;
            // |sin| of the turn below 1e-5: a straight run or a hair-thin spike.
            bool straight = std::fabs(Turn(prev, p[i], next)) <= 1.0e-5f * in * out;
            if (welded || straight) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Removing a point gives its neighbours new edges, so the scan starts over until a
                // full pass removes nothing.
                break;
            }
        }
    }
}

int Orientation(Vec2 a, Vec2 b, Vec2 c) {
    float t = Cross(b - a, c - a);
    return (t > 0.0f) - (t < 0.0f);
}

bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Differing orientations on both segments mean they meet; the zero cases catch collinear overlap
// and end points that only touch.
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
    int o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) ||
           (o3 == 0 && OnSegment(c, d, a)) || (o4 == 0 && OnSegment(c, d, b));
}

bool CrossesItself(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a point and would always meet. With four points only edges
            // 0 and 2, and 1 and 3, are compared.
            bool adjacent = j == i + 1 || (i == 0 && j == n - 1);
            if (!adjacent && SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    }
    return false;
}

// Clean compares consecutive points only; this also finds points that are close across the shape.
bool PointsApart(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        for (size_t j = i + 1; j < p.size(); ++j) {
            if (Vec2::Distance(p[i], p[j]) < ConvexSplitter::kMinPointDistance) return false;
        }
    }
    return true;
}

bool IsConvex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        if (Turn(p[(i + p.size() - 1) % p.size()], p[i], p[(i + 1) % p.size()]) <= 0.0f) return false;
    }
    return true;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// The area is signed, so a clockwise piece fails as well as a sliver.
bool UsablePiece(const std::vector<Vec2>& piece) {
    return SignedArea(piece) >= ConvexSplitter::kMinArea && PointsApart(piece);
}

// Ear clipping of a counter-clockwise simple polygon; slivers are dropped.
bool Triangulate(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& pieces) {
    while (p.size() > 3) {
        size_t n = p.size();
        bool cut = false;
        for (size_t i = 0; i < n && !cut; ++i) {
            Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            // A reflex or straight corner cannot be an ear.
            if (Turn(a, b, c) <= 0.0f) continue;
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                // A point on the triangle's edge also blocks the ear.
                if (InTriangle(a, b, c, p[k])) empty = false;
            }
            if (!empty) continue;
            std::vector<Vec2> ear{a, b, c};
            if (UsablePiece(ear)) pieces.push_back(std::move(ear));
            // The corner goes even when its ear was too thin to keep, so each round shortens the
            // polygon. Five points take two cuts and leave a last triangle, three pieces at most.
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) return false;
    }
    if (UsablePiece(p)) pieces.push_back(std::move(p));
    return true;
}

}  // namespace

ConvexSplitter::Result ConvexSplitter::Split(std::vector<Vec2> outline) {
    Result result;
    for (Vec2 v : outline) {
        // NaN makes comparisons false, so it would slip past the area and convexity checks below.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            result.error = "a point is not a finite number";
            return result;
        }
    }
    const size_t given = outline.size();
    Clean(outline);
    if (outline.size() < 3) {
        result.error = "fewer than three distinct points";
        // Three or more points that collapsed count as too small, which Physics2D logs as
        // information rather than an error; an outline given with fewer does not.
        result.tooSmall = given >= 3;
        return result;
    }
    if (CrossesItself(outline)) {
        result.error = "the outline crosses itself";
        return result;
    }
    float area = SignedArea(outline);
    if (std::fabs(area) < kMinArea) {
        result.error = "the outline encloses no area";
        result.tooSmall = true;
        return result;
    }
    // Reversing the order flips the sign of the area and of every turn.
    if (area < 0.0f) std::reverse(outline.begin(), outline.end());
    if (outline.size() <= 8 && IsConvex(outline) && PointsApart(outline)) {
        result.pieces.push_back(std::move(outline));
        return result;
    }
    // Also fails when every triangle was dropped as a sliver; clearing removes pieces gathered
    // before a failed cut, so an error never comes with a partial shape.
    if (!Triangulate(std::move(outline), result.pieces) || result.pieces.empty()) {
        result.pieces.clear();
        result.error = "the outline could not be split into convex pieces";
    }
    return result;
}

}  // namespace Engine
