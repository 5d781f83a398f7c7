/*
 * Checks the 2D segment intersection against a table of cases, then the small float, cross product
 * and swap helpers. Each row gives two segments, whether they meet and the point to expect, and
 * one test body runs for every row.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/level/LineUntil.h"

using Engine::Vec2;
using Halvex::Plink::LineUntil;

namespace {

struct SegmentCase {
    // Also used as the test's name suffix, so it must be unique and free of spaces.
    const char* name;
    Vec2 a0, a1, b0, b1;
    bool meets;
    Vec2 at;
};

// GoogleTest finds this by argument type and prints the case name on a failure, where it would
// otherwise dump the struct's bytes.
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class IntersectLineSegments2D : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(IntersectLineSegments2D, FindsTheSharedPoint) {
    const SegmentCase& c = GetParam();
    // Starts at a value no row expects: a miss must write {0, 0}, not leave the point untouched.
    Vec2 at{9, 9};
    EXPECT_EQ(LineUntil::IntersectLineSegments2D(c.a0, c.a1, c.b0, c.b1, at), c.meets);
    EXPECT_NEAR(at.x, c.at.x, 1e-5f);
    EXPECT_NEAR(at.y, c.at.y, 1e-5f);
}

// Collinear segments that overlap give the middle of the shared part: 0..2 and 1..3 share 1..2, so
// x is 1.5. The order of the segments matters for a zero-length one: as the first it is a miss, as
// the second, lying on the first, a hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntersectLineSegments2D,
    ::testing::Values(SegmentCase{"Crossing", {0, 0}, {2, 0}, {1, -1}, {1, 1}, true, {1, 0}},
                      SegmentCase{"CollinearOverlapGivesItsMiddle", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true, {1.5f, 0}},
                      SegmentCase{"CollinearReversed", {0, 0}, {2, 0}, {3, 0}, {1, 0}, true, {1.5f, 0}},
                      SegmentCase{"CollinearInside", {0, 0}, {4, 0}, {1, 0}, {2, 0}, true, {1.5f, 0}},
                      SegmentCase{"CollinearApart", {0, 0}, {1, 0}, {2, 0}, {3, 0}, false, {0, 0}},
                      SegmentCase{"ParallelApart", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {0, 0}},
                      SegmentCase{"TouchingAtAnEnd", {0, 0}, {1, 1}, {1, 1}, {2, 0}, true, {1, 1}},
                      SegmentCase{"CrossingLinesButNotSegments", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {0, 0}},
                      SegmentCase{"SecondTooShort", {0, 0}, {2, 0}, {1, 0.5f}, {1, 2}, false, {0, 0}},
                      SegmentCase{"FirstIsAPoint", {1, 0}, {1, 0}, {0, 0}, {2, 0}, false, {0, 0}},
                      SegmentCase{"SecondIsAPointOnTheFirst", {0, 0}, {2, 0}, {1, 0}, {1, 0}, true, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineUntil, SmallHelpers) {
    EXPECT_TRUE(LineUntil::Approximately(1.0f, 1.00001f, 0.0001f));
    EXPECT_FALSE(LineUntil::Approximately(1.0f, 1.1f, 0.01f));
    // x1 * y2 - y1 * x2: here 1 * 1 - 0 * 0 = 1, and swapping the vectors turns the sign.
    EXPECT_FLOAT_EQ(LineUntil::CrossProduct2D({1, 0}, {0, 1}), 1.0f);
    EXPECT_FLOAT_EQ(LineUntil::CrossProduct2D({0, 1}, {1, 0}), -1.0f);
    std::string a = "a", b = "b";
    LineUntil::Swap(a, b);
    EXPECT_EQ(a + b, "ba");
}

}  // namespace
