#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Tessellator.h"
#include "tests/engine/render/RecordingBackend.h"

using namespace Engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

float MeshArea(const Mesh& mesh) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[static_cast<size_t>(mesh.indices[i])].position;
        Vec2 b = mesh.vertices[static_cast<size_t>(mesh.indices[i + 1])].position;
        Vec2 c = mesh.vertices[static_cast<size_t>(mesh.indices[i + 2])].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

PolylineStyle Style(float width, bool caps, bool joins = true) { return {width, width, kRed, kRed, caps, joins}; }

TEST(Polyline, RoundCapsCoverTheEndPointsAndReachHalfTheWidthBeyond) {
    RecordingBackend b;
    const Vec2 line[] = {{100, 100}, {300, 100}};
    b.DrawPolyline(line, Style(20, true));
    EXPECT_EQ(b.Coverage({100.3f, 100.3f}), 1);
    EXPECT_EQ(b.Coverage({299.7f, 100.3f}), 1);
    EXPECT_EQ(b.Coverage({91.0f, 100.3f}), 1) << "the cap reaches 10 px past the start";
    EXPECT_EQ(b.Coverage({309.0f, 100.3f}), 1);
    EXPECT_EQ(b.Coverage({311.0f, 100.3f}), 0);
    EXPECT_EQ(b.Coverage({100.3f, 111.0f}), 0) << "no wider than the width";

    b.BeginFrame(Color::Black());
    b.DrawPolyline(line, Style(20, false));
    EXPECT_EQ(b.Coverage({95.0f, 100.3f}), 0) << "without caps the line stops at its ends";
    EXPECT_EQ(b.Coverage({100.3f, 100.3f}), 1);
}

TEST(Polyline, DrawsEveryPixelOnceAlongBendsSoTranslucentLinesHaveNoSeams) {
    std::vector<Vec2> curve;
    for (int i = 0; i <= 80; ++i) {
        float t = static_cast<float>(i) / 80.0f;
        curve.push_back({200.0f + 600.0f * t, 900.0f + 250.0f * std::sin(t * 2.0f * std::numbers::pi_v<float>)});
    }
    const std::vector<std::vector<Vec2>> lines = {
        curve,
        {{100, 100}, {500, 100}, {500, 500}},          // right angle
        {{100, 700}, {400, 700}, {150, 760}},          // sharp hairpin: overlap allowed, no gaps
    };
    for (size_t n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE(n);
        RecordingBackend b;
        b.DrawPolyline(lines[n], Style(29, true));
        const bool hairpin = n == 2;
        int maxCover = 0;
        for (size_t i = 0; i + 1 < lines[n].size(); ++i) {
            // Sample across the line at several points of each segment.
            Vec2 a = lines[n][i], c = lines[n][i + 1];
            Vec2 dir = (c - a).Normalized(), normal{-dir.y, dir.x};
            for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
                for (float off = -14.0f; off <= 14.0f; off += 3.5f) {
                    Vec2 p = Vec2::Lerp(a, c, t) + normal * off + Vec2{0.013f, 0.029f};
                    int cover = b.Coverage(p);
                    ASSERT_GE(cover, 1) << "gap at " << p.x << "," << p.y;
                    maxCover = std::max(maxCover, cover);
                }
            }
        }
        if (!hairpin) {
            EXPECT_EQ(maxCover, 1);
        }
    }
}

// A drawn line arrives as a finger sample every few pixels, each a hair off
// the straight run. It must cover what its corners alone cover, cut as few
// triangles, and keep every real turn, a turn back included.
TEST(Polyline, SamplesAlongAStraightRunAreCutAsTheRunAlone) {
    struct Case {
        const char* name;
        std::vector<Vec2> corners;
    };
    const Case cases[] = {
        {"an elbow", {{100, 100}, {600, 100}, {600, 700}}},
        {"a slant", {{100, 900}, {700, 1300}}},
        {"a turn back", {{100, 1500}, {700, 1500}, {300, 1500}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> sampled;
        for (size_t i = 0; i + 1 < c.corners.size(); ++i) {
            for (int k = 0; k < 60; ++k) {
                const float t = static_cast<float>(k) / 60.0f;
                // The samples wobble a thousandth of a pixel across the run.
                const Vec2 wobble{0.0f, k % 2 == 0 ? 0.001f : -0.001f};
                sampled.push_back(Vec2::Lerp(c.corners[i], c.corners[i + 1], t) + wobble);
            }
        }
        sampled.push_back(c.corners.back());
        RecordingBackend alone, many;
        alone.DrawPolyline(c.corners, Style(29, true));
        many.DrawPolyline(sampled, Style(29, true));
        EXPECT_EQ(many.triangles.size(), alone.triangles.size());
        for (float x = 60.5f; x < 760.0f; x += 7.0f) {
            for (float y = 60.5f; y < 1560.0f; y += 7.0f) {
                ASSERT_EQ(many.Coverage({x, y}) > 0, alone.Coverage({x, y}) > 0) << x << "," << y;
            }
        }
    }
}

TEST(Polyline, WidthAndColourRunFromStartToEnd) {
    RecordingBackend b;
    const Vec2 line[] = {{0, 500}, {1000, 500}};
    b.DrawPolyline(line, {10, 50, kRed, kBlue, false, false});
    EXPECT_EQ(b.Coverage({10.3f, 512.0f}), 0) << "narrow at the start";
    EXPECT_EQ(b.Coverage({990.3f, 522.0f}), 1) << "wide at the end";
    Color start = b.triangles.front().v[0].color;
    EXPECT_FLOAT_EQ(start.r, 1.0f);
    bool endIsBlue = false;
    for (const auto& t : b.triangles) {
        for (const Vertex& v : t.v) endIsBlue |= v.position.x > 999.0f && v.color == kBlue;
    }
    EXPECT_TRUE(endIsBlue);
}

TEST(Polyline, CoincidentPointsMakeADotOnlyWithRoundCaps) {
    const Vec2 dot[] = {{50, 50}, {50, 50}};
    RecordingBackend b;
    b.DrawPolyline(dot, Style(10, true));
    EXPECT_EQ(b.Coverage({50.2f, 50.2f}), 1);
    b.BeginFrame(Color::Black());
    b.DrawPolyline(dot, Style(10, false));
    b.DrawPolyline(std::span<const Vec2>{}, Style(10, true));
    EXPECT_TRUE(b.triangles.empty());
}

TEST(Polygon, ConcaveOutlinesAreFilledExactlyEitherWinding) {
    // An L: 3 × 3 square with its top-right 2 × 2 quarter missing; area 5.
    std::vector<Vec2> ell = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    for (bool reversed : {false, true}) {
        std::vector<Vec2> outline = ell;
        if (reversed) std::reverse(outline.begin(), outline.end());
        Mesh mesh;
        Tessellator::Polygon(mesh, outline, kRed);
        EXPECT_EQ(mesh.triangleCount(), 4u);
        EXPECT_NEAR(MeshArea(mesh), 5.0f, 1e-4f);
    }
    RecordingBackend b;
    std::vector<Vec2> scaled;
    for (Vec2 p : ell) scaled.push_back(p * 100.0f);
    b.FillPolygon(scaled, kRed);
    EXPECT_EQ(b.Coverage({250, 250}), 0) << "the notch stays empty";
    EXPECT_EQ(b.Coverage({50.5f, 250.5f}), 1);
}

TEST(Polygon, SelfCrossingOutlineFallsBackWithoutFailing) {
    const Vec2 bowTie[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    std::vector<int> indices;
    EXPECT_FALSE(Tessellator::Triangulate(bowTie, indices));
    EXPECT_EQ(indices.size(), 6u);
    const Vec2 line[] = {{0, 0}, {5, 0}, {10, 0}};
    indices.clear();
    EXPECT_FALSE(Tessellator::Triangulate(line, indices)) << "no area";
}

TEST(Shapes, RoundedRectAndEllipseHaveTheirAreas) {
    // Chords stay within about a third of a pixel of the curve, so the area
    // lost is at most a band that thin along the curved outline.
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float band = 0.35f;
    Mesh rr;
    Tessellator::RoundedRect(rr, {0, 0, 200, 100}, 30, kRed);
    EXPECT_NEAR(MeshArea(rr), 200.0f * 100.0f - (4.0f - pi) * 900.0f, band * 2.0f * pi * 30.0f);
    Mesh circle;
    Tessellator::RoundedRect(circle, {0, 0, 50, 50}, 500, kRed);  // the radius clamps to a circle
    EXPECT_NEAR(MeshArea(circle), pi * 625.0f, band * 2.0f * pi * 25.0f);
    Mesh ellipse;
    Tessellator::Ellipse(ellipse, {0, 0}, {100, 40}, 33.0f, kRed);
    EXPECT_NEAR(MeshArea(ellipse), pi * 4000.0f, band * 2.0f * pi * 100.0f);
}

// Rounded shapes are cut from their outline alone: two triangles fewer than
// a fan from a centre, each pixel still covered exactly once.
TEST(Shapes, RoundedShapesCoverTheirPixelsOnceWithTwoTrianglesFewerThanCorners) {
    struct Case {
        const char* name;
        void (*make)(Mesh&);
        Vec2 inside, outside;
    };
    const Case cases[] = {
        {"small circle", [](Mesh& m) { Tessellator::Ellipse(m, {50, 50}, {3, 3}, 0.0f, kRed); }, {50.2f, 50.3f}, {54, 50}},
        {"turned ellipse", [](Mesh& m) { Tessellator::Ellipse(m, {50, 50}, {40, 12}, 33.0f, kRed); }, {50.2f, 50.3f}, {50, 70}},
        {"rounded rect", [](Mesh& m) { Tessellator::RoundedRect(m, {10, 10, 80, 40}, 8, kRed); }, {11.5f, 30.3f}, {10.5f, 10.5f}},
        {"rect clamped to a capsule", [](Mesh& m) { Tessellator::RoundedRect(m, {10, 10, 80, 40}, 99, kRed); }, {50.2f, 49.5f}, {11, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        c.make(mesh);
        RecordingBackend b;
        b.FillMesh(mesh);
        EXPECT_EQ(mesh.triangleCount(), mesh.vertices.size() - 2);
        EXPECT_EQ(b.Coverage(c.inside), 1);
        EXPECT_EQ(b.Coverage(c.outside), 0);
        for (float y = 0.37f; y < 100.0f; y += 1.0f) {
            for (float x = 0.41f; x < 100.0f; x += 1.0f) ASSERT_LE(b.Coverage({x, y}), 1) << x << ", " << y;
        }
    }
}

}  // namespace
