/*
 * Clips triangles against a convex region, one half-plane at a time. Clip loads each triangle as a
 * polygon, passes it through ClipPolygon for the planes in turn, and appends what remains as a
 * fan. The two vertex buffers are reused across triangles and swapped after each plane.
 */
#include "engine/ui/MeshClipper.h"

namespace Engine {

namespace {
Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {Vec2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t), Vec2::Lerp(a.uv, b.uv, t)};
}
}  // namespace

void MeshClipper::ClipPolygon(std::vector<Vertex>& polygon, const HalfPlane& plane, std::vector<Vertex>& scratch) {
    scratch.clear();
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % n];
        float da = plane.Distance(a.position), db = plane.Distance(b.position);
        if (da <= 0.0f) scratch.push_back(a);
        // Strict signs skip a corner lying exactly on the line, which the test above already kept,
        // so it isn't added twice. For da = -1 and db = 3, t = -1 / -4 = 0.25, a quarter of the
        // way from a to b.
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) scratch.push_back(Lerp(a, b, da / (da - db)));
    }
    polygon.swap(scratch);
}

void MeshClipper::Clip(const Mesh& in, std::span<const HalfPlane> region, Mesh& out) {
    std::vector<Vertex> polygon, scratch;
    for (size_t t = 0; t + 2 < in.indices.size(); t += 3) {
        polygon.assign({in.vertices[static_cast<size_t>(in.indices[t])],
                        in.vertices[static_cast<size_t>(in.indices[t + 1])],
                        in.vertices[static_cast<size_t>(in.indices[t + 2])]});
        for (const HalfPlane& plane : region) {
            ClipPolygon(polygon, plane, scratch);
            // Fewer than three corners enclose no area, so later planes can't bring anything back.
            if (polygon.size() < 3) break;
        }
        if (polygon.size() < 3) continue;
        // A triangle clipped by convex regions stays convex: a fan covers it.
        int first = static_cast<int>(out.vertices.size());
        for (const Vertex& v : polygon) out.vertices.push_back(v);
        // Four corners give the triangles (0, 1, 2) and (0, 2, 3), offset by first.
        for (size_t i = 1; i + 1 < polygon.size(); ++i) {
            out.AddTriangle(first, first + static_cast<int>(i), first + static_cast<int>(i) + 1);
        }
    }
}

}  // namespace Engine
