/*
 * Checks a spline made of cubic Bezier segments, and the curve formulas beneath it. The fixture
 * gives each spline test a fresh world and one spline object, and the points go in either through
 * SetPoints, which pads them, or straight into the points field, which leaves them as written.
 * Control points are local to the object, while sampled points and velocities come back with its
 * transform applied.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/Bezier.h"
#include "game/level/BezierSpline.h"

using Engine::Vec3;
using Halvex::Plink::Bezier;
using Halvex::Plink::BezierSpline;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The points lie on a parabola, (0,0), (1,1), (2,4), (3,9), so no two are equal and a shifted or
// swapped index shows up.
std::vector<Vec3> Points(int n) {
    std::vector<Vec3> points;
    for (int i = 0; i < n; ++i) points.push_back({static_cast<float>(i), static_cast<float>(i * i), 0.0f});
    return points;
}

class BezierSplineTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the world has to stay above the spline, whose
    // initializer already creates a game object.
    Engine::World world;
    BezierSpline* spline = Engine::GameObject::Create("spline")->AddComponent<BezierSpline>();
};

TEST_F(BezierSplineTest, SetPointsPadsShortLinesAndRepeatsTheLastPoint) {
    struct Case {
        int given;
        int controlPoints;
        int curves;
    };
    // The curve count is (control points - 1) / 3 rounded down: 8 give 7 / 3 = 2, and 6 give 5 / 3
    // = 1. From three points up a single copy of the last one is added; one or two points get four
    // more, enough for a full segment.
    for (const Case c : {Case{1, 5, 1}, Case{2, 6, 1}, Case{3, 4, 1}, Case{7, 8, 2}, Case{10, 11, 3}}) {
        spline->SetPoints(Points(c.given));
        EXPECT_EQ(spline->ControlPointCount(), c.controlPoints) << c.given << " points";
        EXPECT_EQ(spline->CurveCount(), c.curves) << c.given << " points";
        EXPECT_EQ(spline->GetLastPoint(), Points(c.given).back());
    }
}

TEST_F(BezierSplineTest, OnePointStaysPutAndTwoPointsRunFromFirstToSecond) {
    spline->SetPoints({{2, 3, 0}});
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) ExpectNear(spline->GetPoint(t), {2, 3, 0});

    spline->SetPoints({{0, 0, 0}, {4, 0, 0}});
    ExpectNear(spline->GetPoint(0.0f), {0, 0, 0});
    ExpectNear(spline->GetPoint(1.0f), {4, 0, 0});
    EXPECT_GT(spline->GetPoint(0.5f).x, 2.0f);  // pulled toward the repeated end
}

TEST_F(BezierSplineTest, ThreePointsMakeOneSegmentFromFirstToThird) {
    spline->SetPoints({{0, 0, 0}, {1, 2, 0}, {3, 0, 0}});
    ExpectNear(spline->GetPoint(0.0f), {0, 0, 0});
    ExpectNear(spline->GetPoint(1.0f), {3, 0, 0});
    ExpectNear(spline->GetPoint(0.5f), Bezier::GetPoint({0, 0, 0}, {1, 2, 0}, {3, 0, 0}, {3, 0, 0}, 0.5f));
}

TEST_F(BezierSplineTest, SegmentsShareTheParameterEquallyAndOneJumpsToTheLastPoint) {
    // Written directly to skip the padding. Segments are points 0 to 3 and 3 to 6; the eighth
    // point belongs to neither and is reached only at t = 1 or above.
    spline->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {13, 0, 0}, {23, 0, 0}, {33, 0, 0}, {50, 5, 0}};
    ASSERT_EQ(spline->CurveCount(), 2);
    ExpectNear(spline->GetPoint(0.5f), {3, 0, 0});  // the short and the long segment each get half
    // Here the second segment is at 0.9998 of its length, x = 3 + 30 * 0.9998 = 32.994, hence the
    // wider tolerance.
    ExpectNear(spline->GetPoint(0.9999f), {33, 0, 0}, 0.01f);
    ExpectNear(spline->GetPoint(1.0f), {50, 5, 0});
    ExpectNear(spline->GetPoint(-0.5f), {0, 0, 0});
    ExpectNear(spline->GetPoint(7.0f), {50, 5, 0});
}

TEST_F(BezierSplineTest, FewerThanFourControlPointsGiveTheLastOneInsteadOfReadingPastThem) {
    // Two points cannot form a segment, so every t gives the last one and the velocity is zero.
    // With no points at all, the position of the object itself is the answer.
    spline->points = {{1, 1, 0}, {2, 5, 0}};
    for (float t : {0.0f, 0.5f, 1.0f}) ExpectNear(spline->GetPoint(t), {2, 5, 0});
    ExpectNear(spline->GetVelocity(0.5f), {});
    spline->points.clear();
    spline->transform().SetPosition({7, 8, 0});
    ExpectNear(spline->GetPoint(0.5f), {7, 8, 0});
    spline->SetPoints({});
    EXPECT_EQ(spline->ControlPointCount(), 0);
}

TEST_F(BezierSplineTest, PointsAndVelocityFollowTheSplineObject) {
    spline->transform().SetPosition({10, 0, 0});
    spline->transform().SetLocalScale({2, 2, 1});
    spline->SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // The local end x = 2 is scaled and then moved: 2 * 2 + 10 = 14.
    ExpectNear(spline->GetPoint(1.0f), {14, 0, 0});
    const Vec3 v = spline->GetVelocity(0.0f);
    ExpectNear(v, {6, 0, 0});  // 3 * (p1 - p0), doubled by the scale, without the position
    ExpectNear(spline->GetDirection(0.0f), {1, 0, 0});
    // A single point has zero velocity everywhere, and its direction must come out as zero too,
    // not as a division by zero length.
    spline->SetPoints({{4, 4, 0}});
    ExpectNear(spline->GetDirection(0.5f), {});
}

TEST_F(BezierSplineTest, MovingAThroughPointDragsItsHandles) {
    spline->points = Points(7);
    const std::vector<Vec3> before = spline->points;
    // Index 3 joins two segments. It goes from (3,9) to (10,10), so both neighbours shift by
    // (7,1), which keeps the shape of the join.
    spline->SetControlPoint(3, {10, 10, 0});
    const Vec3 delta = Vec3{10, 10, 0} - before[3];
    EXPECT_EQ(spline->GetControlPoint(2), before[2] + delta);
    EXPECT_EQ(spline->GetControlPoint(4), before[4] + delta);
    EXPECT_EQ(spline->GetControlPoint(3), (Vec3{10, 10, 0}));

    // Index 5 is a handle, so it moves alone.
    spline->SetControlPoint(5, {-1, -1, 0});
    EXPECT_EQ(spline->GetControlPoint(4), before[4] + delta);
    EXPECT_EQ(spline->GetControlPoint(6), before[6]);

    spline->SetControlPoint(0, {5, 0, 0});  // the first has no handle before it
    EXPECT_EQ(spline->GetControlPoint(1), (before[1] + Vec3{5, 0, 0}));
    spline->SetControlPoint(6, {0, 0, 9});  // nor the last after it
    EXPECT_EQ(spline->GetControlPoint(5), (Vec3{-1 - 6, -1 - 36, 9}));
    // An index outside the list is ignored when setting and gives a zero vector when getting.
    spline->SetControlPoint(99, {});
    EXPECT_EQ(spline->ControlPointCount(), 7);
    EXPECT_EQ(spline->GetControlPoint(-1), Vec3{});
}

TEST(Bezier, CurvesClampTAndHitTheirEnds) {
    const Vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4, 0, 0};
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, p3, -1.0f), p0);
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, p3, 2.0f), p3);
    // By the cubic weights 1, 3, 3, 1 over 8: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (6 + 6) / 8 =
    // 1.5.
    ExpectNear(Bezier::GetPoint(p0, p1, p2, p3, 0.5f), {2, 1.5f, 0});
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 0.0f), {3, 6, 0});
    // t = 5 counts as 1, where the slope is 3 * (p3 - p2) = (3, -6).
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, p3, 5.0f), {3, -6, 0});
    ExpectNear(Bezier::GetPoint(p0, p1, p2, 0.5f), {1.25f, 1.5f, 0});
    EXPECT_EQ(Bezier::GetPoint(p0, p1, p2, 3.0f), p2);
    // The quadratic derivative alone is not clamped.
    ExpectNear(Bezier::GetFirstDerivative(p0, p1, p2, 2.0f), {-2 * 1 + 4 * 2, -2 * 2 + 4 * 0, 0});
}

}  // namespace
