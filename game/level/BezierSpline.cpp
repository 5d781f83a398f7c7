/*
 * Turns a list of control points into a path: SetPoints builds the list, Locate maps the path
 * parameter to a segment and a local parameter, and GetPoint and GetVelocity hand that segment's
 * four points to Bezier and convert the result to world space. The control point accessors stay in
 * local space.
 */
#include "game/level/BezierSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "game/level/Bezier.h"

namespace Halvex::Plink {

using Engine::Vec3;

void BezierSpline::SetPoints(const std::vector<Vec3>& drawn) {
    points = drawn;
    if (points.empty()) return;
    const Vec3 last = points.back();
    // One drawn point ends up as 5 control points and two as 6; both give one segment. Three need
    // no padding, as the copy below makes four.
    if (points.size() <= 2) points.insert(points.end(), 3, last);
    points.push_back(last);
}

int BezierSpline::CurveCount() const { return points.empty() ? 0 : (ControlPointCount() - 1) / 3; }

BezierSpline::Segment BezierSpline::Locate(float t) const {
    // Without this case, 7 points at t = 1 would give segment 2, which starts at index 6 and reads
    // past the array.
    if (t >= 1.0f) return {ControlPointCount() - 4, 1.0f};
    // NaN passes both the test above and the clamp, and converting it to int is undefined.
    if (std::isnan(t)) t = 0.0f;
    // With 7 points there are 2 segments: t = 0.75 becomes 1.5, so segment 1, first index 3, local
    // t 0.5.
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(CurveCount());
    const int i = static_cast<int>(t);
    return {3 * i, t - static_cast<float>(i)};
}

Vec3 BezierSpline::GetPoint(float t) const {
    // Fewer than four points make no segment; the caller still gets a point
    // on the path rather than one read past the array.
    if (points.size() < 4) return transform().TransformPoint(points.empty() ? Vec3{} : points.back());
    const Segment s = Locate(t);
    const size_t i = static_cast<size_t>(s.first);
    return transform().TransformPoint(Bezier::GetPoint(points[i], points[i + 1], points[i + 2], points[i + 3], s.t));
}

Vec3 BezierSpline::GetVelocity(float t) const {
    if (points.size() < 4) return {};
    const Segment s = Locate(t);
    const size_t i = static_cast<size_t>(s.first);
    const Vec3 d = Bezier::GetFirstDerivative(points[i], points[i + 1], points[i + 2], points[i + 3], s.t);
    // Subtracting the position removes the translation that TransformPoint adds, leaving the
    // derivative rotated and scaled only.
    return transform().TransformPoint(d) - transform().position();
}

Vec3 BezierSpline::GetDirection(float t) const {
    const Vec3 v = GetVelocity(t);
    const float length = v.Length();
    return length > 0.00001f ? v / length : Vec3{};
}

Vec3 BezierSpline::GetControlPoint(int index) const {
    if (index < 0 || index >= ControlPointCount()) return {};
    return points[static_cast<size_t>(index)];
}

void BezierSpline::SetControlPoint(int index, Vec3 point) {
    if (index < 0 || index >= ControlPointCount()) return;
    const size_t i = static_cast<size_t>(index);
    // Moving point 3 shifts 2 and 4 by the same delta, which keeps the curve's shape around it. A
    // handle moves alone.
    if (index % 3 == 0) {
        const Vec3 delta = point - points[i];
        if (index > 0) points[i - 1] += delta;
        if (i + 1 < points.size()) points[i + 1] += delta;
    }
    points[i] = point;
}

Vec3 BezierSpline::GetLastPoint() const { return points.empty() ? Vec3{} : points.back(); }

}  // namespace Halvex::Plink
