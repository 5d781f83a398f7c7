/*
 * Checks ConvexSplitter::Split from both sides: outlines it must cut into convex pieces, and
 * outlines it must refuse with an error and no pieces. Accepted pieces are judged by count, size,
 * Area and Convex rather than by their exact points, so another cut with the same number of pieces
 * still passes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/ConvexSplitter.h"

using Engine::ConvexSplitter;
using Engine::Vec2;

namespace {

// Shoelace formula, positive for counter-clockwise points: the unit square sums to 2 and gives 1.
float Area(const std::vector<Vec2>& p) {
    float twice = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice * 0.5f;
}

bool Convex(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // A zero cross product fails as well, so a piece may not keep a point in the middle of a
        // straight edge: (0, 0), (0.5, 0), (1, 0) gives 0.
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0.0f) return false;
    }
    return true;
}

TEST(ConvexSplitter, PiecesAreConvexCounterClockwiseAndCoverTheOutline) {
    std::vector<Vec2> ring;
    for (int i = 0; i < 12; ++i) ring.push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        size_t pieces;
        float area;
    };
    // The L has six corners and comes out as 6 - 2 = 4 pieces. The ring is convex but exceeds the
    // eight points checked below, and comes out as 12 - 2 = 10; its area is 12 * 0.5 * sin(30
    // degrees) = 3.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1.0f},
        {"clockwise square", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1, 1.0f},
        {"repeated and straight-run points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1.0f},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3.0f},
        {"twelve points", ring, 10, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = ConvexSplitter::Split(c.outline);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.pieces.size(), c.pieces);
        float area = 0.0f;
        for (const auto& piece : result.pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(Convex(piece));
            area += Area(piece);
        }
        EXPECT_NEAR(area, c.area, 1e-3f);
    }
}

TEST(ConvexSplitter, RefusesOutlinesBox2DCannotTake) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        const char* error;
        bool tooSmall;
    };
    const Case cases[] = {
        {"two points", {{0, 0}, {1, 0}}, "fewer than three distinct points", false},
        {"points on one line", {{0, 0}, {1, 0}, {2, 0}}, "fewer than three distinct points", true},
        {"welded points", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, "fewer than three distinct points", true},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, "the outline crosses itself", false},
        {"scaled to nothing", {{0, 0}, {0.002f, 0}, {0.002f, 0.002f}, {0, 0.002f}}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = ConvexSplitter::Split(c.outline);
        EXPECT_TRUE(result.pieces.empty());
        EXPECT_FALSE(result.error.empty());
        // An empty string in the table accepts whatever message comes, as long as there is one.
        if (*c.error) {
            EXPECT_EQ(result.error, c.error);
        }
        EXPECT_EQ(result.tooSmall, c.tooSmall);
    }
}

}  // namespace
