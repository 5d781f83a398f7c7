#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kCurveTolerance = 0.35f;  // largest gap between chord and curve, in pixels
constexpr float kStraightTolerance = 0.05f;  // how far off a straight run a dropped line point may lie, in pixels
constexpr size_t kLongestStraightRun = 64;   // points merged into one straight run at most

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
Vec2 Rotate(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float SignedArea(std::span<const Vec2> p) {
    float area = 0.0f;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += Cross(p[j], p[i]);
    return area * 0.5f;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so that
    // an ear touching another vertex is refused.
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// The corners i..j of a ring whose chord i-j is drawn already: the
// triangle to their middle corner, then the two halves left over.
template <class At>
void ConvexCap(Mesh& mesh, int i, int j, const At& at) {
    if (j - i < 2) return;
    const int m = (i + j) / 2;
    mesh.AddTriangle(at(i), at(m), at(j));
    ConvexCap(mesh, i, m, at);
    ConvexCap(mesh, m, j, at);
}

// A convex ring of `count` corners, `at(k)` the mesh index of corner k.
// One wide triangle in the middle, then the caps halved again and again:
// the same pixels as a fan, in two triangles fewer than from a centre and
// without the long slivers a rasteriser visits block by block.
template <class At>
void ConvexRing(Mesh& mesh, int count, const At& at) {
    if (count < 3) return;
    auto wrapped = [&](int k) { return at(k % count); };
    const int b = count / 3, c = 2 * count / 3;
    mesh.AddTriangle(wrapped(0), wrapped(b), wrapped(c));
    ConvexCap(mesh, 0, b, wrapped);
    ConvexCap(mesh, b, c, wrapped);
    ConvexCap(mesh, c, count, wrapped);
}

// `count` corners of a convex ring stored one after another from `first`.
void ConvexRun(Mesh& mesh, int first, int count) {
    ConvexRing(mesh, count, [first](int k) { return first + k; });
}

void Fan(std::span<const Vec2> points, std::vector<int>& indices) {
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
}
}  // namespace

int Tessellator::CircleSegments(float radius) {
    radius = std::fabs(radius);
    if (radius <= kCurveTolerance) return 8;
    float step = 2.0f * std::acos(std::max(0.0f, 1.0f - kCurveTolerance / radius));
    int segments = static_cast<int>(std::ceil(2.0f * kPi / std::max(step, 1e-3f)));
    return std::clamp(segments, 8, 256);
}

void Tessellator::ConvexPolygon(Mesh& mesh, std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    int base = static_cast<int>(mesh.vertices.size());
    for (Vec2 p : points) mesh.AddVertex(p, color);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) mesh.AddTriangle(base, base + i, base + i + 1);
}

bool Tessellator::Triangulate(std::span<const Vec2> points, std::vector<int>& indices) {
    const size_t n = points.size();
    if (n < 3) return false;
    float area = SignedArea(points);
    if (std::fabs(area) < 1e-9f) {
        Fan(points, indices);
        return false;
    }
    // Work on a counter-clockwise ring of indices.
    std::vector<int> ring(n);
    for (size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(area > 0.0f ? i : n - 1 - i);

    size_t first = indices.size();
    size_t misses = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        size_t count = ring.size();
        int ia = ring[(i + count - 1) % count], ib = ring[i % count], ic = ring[(i + 1) % count];
        Vec2 a = points[static_cast<size_t>(ia)], b = points[static_cast<size_t>(ib)],
             c = points[static_cast<size_t>(ic)];
        bool ear = Cross(b - a, c - b) > 1e-9f;
        for (size_t k = 0; ear && k < count; ++k) {
            int ik = ring[k];
            if (ik == ia || ik == ib || ik == ic) continue;
            Vec2 p = points[static_cast<size_t>(ik)];
            if (p == a || p == b || p == c) continue;  // a repeated point of the outline
            if (InTriangle(p, a, b, c)) ear = false;
        }
        if (ear) {
            indices.push_back(ia);
            indices.push_back(ib);
            indices.push_back(ic);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % count));
            misses = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        if (++misses > ring.size()) {
            // No ear left: the outline crosses itself. Drop what we made and fan.
            indices.resize(first);
            Fan(points, indices);
            return false;
        }
        i = (i + 1) % ring.size();
    }
    indices.push_back(ring[0]);
    indices.push_back(ring[1]);
    indices.push_back(ring[2]);
    return true;
}

void Tessellator::Polygon(Mesh& mesh, std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    int base = static_cast<int>(mesh.vertices.size());
    for (Vec2 p : points) mesh.AddVertex(p, color);
    size_t first = mesh.indices.size();
    Triangulate(points, mesh.indices);
    for (size_t k = first; k < mesh.indices.size(); ++k) mesh.indices[k] += base;
}

void Tessellator::Ellipse(Mesh& mesh, Vec2 center, Vec2 radii, float rotationDegrees, Color color,
                          float pixelScale) {
    if (radii.x <= 0.0f || radii.y <= 0.0f) return;
    int segments = CircleSegments(std::max(radii.x, radii.y) * pixelScale);
    float rot = rotationDegrees * kPi / 180.0f;
    int first = static_cast<int>(mesh.vertices.size());
    for (int i = 0; i < segments; ++i) {
        float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Vec2 p = Rotate({radii.x * std::cos(t), radii.y * std::sin(t)}, rot);
        mesh.AddVertex(center + p, color);
    }
    ConvexRun(mesh, first, segments);
}

void Tessellator::RoundedRect(Mesh& mesh, Rect rect, float cornerRadius, Color color, float pixelScale) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    float r = std::clamp(cornerRadius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    if (r * pixelScale < 0.5f) {
        Vec2 quad[4] = {{rect.xMin(), rect.yMin()}, {rect.xMax(), rect.yMin()},
                        {rect.xMax(), rect.yMax()}, {rect.xMin(), rect.yMax()}};
        ConvexPolygon(mesh, quad, color);
        return;
    }
    int perCorner = std::max(2, (CircleSegments(r * pixelScale) + 3) / 4);
    const Vec2 centers[4] = {{rect.xMax() - r, rect.yMin() + r}, {rect.xMax() - r, rect.yMax() - r},
                             {rect.xMin() + r, rect.yMax() - r}, {rect.xMin() + r, rect.yMin() + r}};
    int first = static_cast<int>(mesh.vertices.size());
    int ring = 0;
    for (int corner = 0; corner < 4; ++corner) {
        float start = -0.5f * kPi + static_cast<float>(corner) * 0.5f * kPi;
        for (int k = 0; k <= perCorner; ++k) {
            float t = start + 0.5f * kPi * static_cast<float>(k) / static_cast<float>(perCorner);
            mesh.AddVertex(centers[corner] + Vec2{std::cos(t), std::sin(t)} * r, color);
            ++ring;
        }
    }
    ConvexRun(mesh, first, ring);
}

void Tessellator::Arc(Mesh& mesh, Vec2 center, int centerIndex, Vec2 from, float sweepRadians, float radius,
                      Color color, float pixelScale) {
    int full = CircleSegments(radius * pixelScale);
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepRadians) / (2.0f * kPi) * full)));
    const int first = static_cast<int>(mesh.vertices.size());
    for (int k = 0; k <= steps; ++k) {
        Vec2 dir = Rotate(from, sweepRadians * static_cast<float>(k) / static_cast<float>(steps));
        mesh.AddVertex(center + dir * radius, color);
    }
    // The wedge is convex (its sweep is at most a half turn): its corner, then the arc.
    ConvexRing(mesh, steps + 2, [&](int k) { return k == 0 ? centerIndex : first + k - 1; });
}

namespace {

// A segment quad's corners on the left (+normal) and right side.
struct SegmentEnds {
    Vec2 left, right;
};

// The working lists of Polyline, kept per thread: a line that changes every
// frame (drawn, eaten as the cat walks) is cut without allocating.
struct PolylineScratch {
    std::vector<Vec2> pts, dirs, normals;
    std::vector<float> along, lengths;
    std::vector<SegmentEnds> starts, finishes;
};

// Drops, in place, the points that lie on the straight run from the last
// kept point to the next one (within `tolerance`): a drawn line arrives as
// many nearly collinear samples, and each would cost a bend of slivers.
void DropStraightPoints(std::vector<Vec2>& pts, float tolerance) {
    if (pts.size() < 3) return;
    size_t kept = 0;      // where the last kept point now sits (the list is compacted as it goes)
    size_t skipped = 1;   // the first point passed over since then
    auto straight = [&](Vec2 a, Vec2 b, size_t last) {
        const Vec2 d = b - a;
        const float length = d.Length();
        if (length <= tolerance) return false;  // a turn back: keep its tip
        for (size_t j = skipped; j <= last; ++j) {
            const Vec2 q = pts[j] - a;
            const float along = Vec2::Dot(q, d);
            if (along < 0.0f || along > length * length || std::fabs(Cross(d, q)) > tolerance * length) return false;
        }
        return true;
    };
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        // A run is checked point by point: bounded, so a long line stays linear to cut.
        if (i - skipped < kLongestStraightRun && straight(pts[kept], pts[i + 1], i)) continue;
        pts[++kept] = pts[i];
        skipped = i + 1;
    }
    pts[++kept] = pts.back();
    pts.resize(kept + 1);
}

}  // namespace

void Tessellator::Polyline(Mesh& mesh, std::span<const Vec2> input, const PolylineStyle& style, float pixelScale) {
    // Points closer than this (a hundredth of a pixel) add nothing but noise to the normals.
    const float minStep = 0.01f / std::max(pixelScale, 1e-6f);
    thread_local PolylineScratch scratch;
    std::vector<Vec2>& pts = scratch.pts;
    pts.clear();
    pts.reserve(input.size());
    for (Vec2 p : input) {
        if (pts.empty() || Vec2::Distance(pts.back(), p) > minStep) pts.push_back(p);
    }
    DropStraightPoints(pts, kStraightTolerance / std::max(pixelScale, 1e-6f));
    if (pts.empty()) return;
    if (pts.size() == 1) {
        // A line whose points all coincide is a dot, as wide as the line.
        float w = std::max(style.startWidth, style.endWidth);
        if (style.roundCaps && w > 0.0f) Ellipse(mesh, pts[0], {w * 0.5f, w * 0.5f}, 0.0f, style.startColor, pixelScale);
        return;
    }

    std::vector<float>& along = scratch.along;
    along.assign(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
    const float total = along.back();
    auto halfWidth = [&](size_t i) {
        float t = along[i] / total;
        return 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * t);
    };
    auto colorAt = [&](size_t i) { return Color::Lerp(style.startColor, style.endColor, along[i] / total); };

    const size_t segments = pts.size() - 1;
    std::vector<Vec2>& dirs = scratch.dirs;
    std::vector<Vec2>& normals = scratch.normals;
    std::vector<float>& lengths = scratch.lengths;
    dirs.assign(segments, {});
    normals.assign(segments, {});
    lengths.assign(segments, 0.0f);
    for (size_t i = 0; i < segments; ++i) {
        lengths[i] = along[i + 1] - along[i];
        dirs[i] = (pts[i + 1] - pts[i]) / lengths[i];
        normals[i] = Perp(dirs[i]);
    }

    // Where each segment's quad starts and ends on its left (+normal) and
    // right side. At a bend the inner sides meet in one mitre point, so the
    // quads neither overlap (which would show through a translucent line) nor
    // leave a gap; the outside gets a wedge fanned from that point. When the
    // mitre would reach past a neighbouring segment the quads overlap instead.
    using Ends = SegmentEnds;
    std::vector<Ends>& starts = scratch.starts;
    std::vector<Ends>& finishes = scratch.finishes;
    starts.assign(segments, {});
    finishes.assign(segments, {});
    float usedStart = 0.0f;  // how far the inner mitre of the last bend ran into the current segment
    float usedSide = 0.0f;   // on which side (+1 left, -1 right; 0 none)
    starts[0] = {pts[0] + normals[0] * halfWidth(0), pts[0] - normals[0] * halfWidth(0)};
    for (size_t k = 1; k < segments; ++k) {
        const Vec2 p = pts[k];
        const Vec2 n0 = normals[k - 1], n1 = normals[k];
        const float h = halfWidth(k);
        const Color color = colorAt(k);
        const float turn = Cross(dirs[k - 1], dirs[k]);
        const float dot = Vec2::Dot(dirs[k - 1], dirs[k]);
        if (std::fabs(turn) < 1e-6f && dot > 0.0f) {
            finishes[k - 1] = starts[k] = {p + n0 * h, p - n0 * h};
            usedSide = 0.0f;
            continue;
        }
        const float outer = turn > 0.0f ? -1.0f : 1.0f;  // a left turn bulges on the right
        const Vec2 outer0 = p + n0 * (outer * h), outer1 = p + n1 * (outer * h);
        const float halfTurn = 0.5f * std::atan2(std::fabs(turn), dot);
        const float reach = h * std::tan(halfTurn);  // how far along each segment the mitre point lies
        const float room = lengths[k - 1] - (usedSide == -outer ? usedStart : 0.0f);
        const bool mitre = halfTurn < 0.49f * kPi && reach <= room && reach <= lengths[k];

        Vec2 inner0, inner1;
        int apex;
        if (mitre) {
            Vec2 bisector = (n0 + n1).Normalized();
            inner0 = inner1 = p - bisector * (outer * h / std::cos(halfTurn));
            apex = mesh.AddVertex(inner0, color);
            usedStart = reach;
            usedSide = -outer;
        } else {
            inner0 = p - n0 * (outer * h);
            inner1 = p - n1 * (outer * h);
            apex = mesh.AddVertex(p, color);
            usedSide = 0.0f;
        }
        if (style.roundJoins) {
            // Round the outside, whose side `outer` names; an exact turn back has
            // no side of its own, and atan2 would pick one by the sign of a zero.
            float sweep = -outer * std::fabs(std::atan2(Cross(n0, n1), Vec2::Dot(n0, n1)));
            Arc(mesh, p, apex, n0 * outer, sweep, h, color, pixelScale);
        } else {
            int a = mesh.AddVertex(outer0, color);
            int b = mesh.AddVertex(outer1, color);
            mesh.AddTriangle(apex, a, b);
        }
        finishes[k - 1] = outer > 0.0f ? Ends{outer0, inner0} : Ends{inner0, outer0};
        starts[k] = outer > 0.0f ? Ends{outer1, inner1} : Ends{inner1, outer1};
    }
    finishes[segments - 1] = {pts.back() + normals.back() * halfWidth(segments),
                              pts.back() - normals.back() * halfWidth(segments)};

    for (size_t i = 0; i < segments; ++i) {
        Color c0 = colorAt(i), c1 = colorAt(i + 1);
        int v0 = mesh.AddVertex(starts[i].left, c0);
        int v1 = mesh.AddVertex(starts[i].right, c0);
        int v2 = mesh.AddVertex(finishes[i].left, c1);
        int v3 = mesh.AddVertex(finishes[i].right, c1);
        mesh.AddTriangle(v0, v1, v3);
        mesh.AddTriangle(v0, v3, v2);
    }

    if (style.roundCaps) {
        // Half discs: from the left side round the back of the start, and from
        // the right side round the front of the end (both a half turn).
        int start = mesh.AddVertex(pts.front(), colorAt(0));
        Arc(mesh, pts.front(), start, normals.front(), kPi, halfWidth(0), colorAt(0), pixelScale);
        size_t last = pts.size() - 1;
        int end = mesh.AddVertex(pts.back(), colorAt(last));
        Arc(mesh, pts.back(), end, normals.back() * -1.0f, kPi, halfWidth(last), colorAt(last), pixelScale);
    }
}

void Tessellator::AddShape(Mesh& mesh, const Shape& shape, float pixelScale) {
    switch (shape.kind) {
    case Shape::Kind::Polygon:
        Polygon(mesh, shape.points, shape.color);
        break;
    case Shape::Kind::Ellipse:
        Ellipse(mesh, shape.center, shape.radii, shape.rotation, shape.color, pixelScale);
        break;
    case Shape::Kind::RoundedRect:
        RoundedRect(mesh, shape.rect, shape.cornerRadius, shape.color, pixelScale);
        break;
    case Shape::Kind::Stroke: {
        PolylineStyle style{shape.width, shape.width, shape.color, shape.color, true, true};
        Polyline(mesh, shape.points, style, pixelScale);
        break;
    }
    }
}

}  // namespace Engine
