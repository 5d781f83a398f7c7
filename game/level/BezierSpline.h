#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace Halvex::Plink {

// A chain of cubic Bézier segments through drawn points: the path a running
// cat or a moving prop follows. Segment k uses the control points 3k to
// 3k+3; the curve passes through every point whose index is a multiple of 3.
// The parameter t in [0, 1] runs over the segments in equal shares, whatever
// their lengths. Points are in the local space of the spline's object.
class BezierSpline final : public Engine::Component {
public:
    // Editor field: the control points, local coordinates.
    std::vector<Engine::Vec3> points;

    // Builds the control points from drawn points: one or two points are
    // padded with copies of the last so that there is one segment; every
    // array gains one more copy of its last point. An empty array leaves no
    // points (GetPoint then gives the spline's own position).
    void SetPoints(const std::vector<Engine::Vec3>& drawn);

    // World point at t. t >= 1 is the last control point; t below 0 the first.
    // With fewer than four control points, the last one (or the object's
    // position when there are none).
    Engine::Vec3 GetPoint(float t) const;
    // World-space derivative at t; zero with fewer than four control points.
    Engine::Vec3 GetVelocity(float t) const;
    // Unit direction at t, or zero where the curve does not move.
    Engine::Vec3 GetDirection(float t) const;

    int ControlPointCount() const { return static_cast<int>(points.size()); }
    // (count - 1) / 3, rounded toward zero; 0 when there are no points.
    int CurveCount() const;
    // Local coordinates; an index out of range gives zero.
    Engine::Vec3 GetControlPoint(int index) const;
    // Moving a point the curve passes through drags its two handles along.
    // An index out of range is ignored.
    void SetControlPoint(int index, Engine::Vec3 point);
    // The last control point, local; zero when there are none.
    Engine::Vec3 GetLastPoint() const;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<BezierSpline>(); }

private:
    // The first control point index of the segment t falls in, and t within it.
    struct Segment {
        int first = 0;
        float t = 0.0f;
    };
    Segment Locate(float t) const;
};

}  // namespace Halvex::Plink
