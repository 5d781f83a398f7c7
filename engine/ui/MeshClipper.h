#pragma once

#include <span>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Mesh.h"

namespace Engine {

// The side of a line a point must be on: dot(normal, p) <= offset.
struct HalfPlane {
    Vec2 normal;
    float offset = 0.0f;

    constexpr float Distance(Vec2 p) const { return normal.x * p.x + normal.y * p.y - offset; }
};

// Cuts triangles down to the part inside a convex region (the intersection
// of half-planes), interpolating colour and texture coordinates at the cuts.
// Filled images use it for their fill amount, so a half-filled bar of any
// sprite keeps its shape.
class MeshClipper final {
public:
    // Appends to `out` the triangles of `in` clipped to the region.
    static void Clip(const Mesh& in, std::span<const HalfPlane> region, Mesh& out);

private:
    static void ClipPolygon(std::vector<Vertex>& polygon, const HalfPlane& plane, std::vector<Vertex>& scratch);
};

}  // namespace Engine
