#pragma once

#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Mesh.h"
#include "engine/render/PolylineStyle.h"
#include "engine/render/Rect.h"
#include "engine/render/Shape.h"

namespace Engine {

// Turns shapes into triangles, appending to a mesh. Curves are cut finely
// enough that no chord strays more than about a third of a unit from the
// true curve; callers pass units scaled to pixels (`pixelScale`) when they
// tessellate in local space.
class Tessellator final {
public:
    // Segments for a full circle of `radius` units.
    static int CircleSegments(float radius);

    static void ConvexPolygon(Mesh& mesh, std::span<const Vec2> points, Color color);
    // Any simple polygon, convex or not, either winding (ear clipping).
    static void Polygon(Mesh& mesh, std::span<const Vec2> points, Color color);
    static void Ellipse(Mesh& mesh, Vec2 center, Vec2 radii, float rotationDegrees, Color color,
                        float pixelScale = 1.0f);
    static void RoundedRect(Mesh& mesh, Rect rect, float cornerRadius, Color color, float pixelScale = 1.0f);
    static void Polyline(Mesh& mesh, std::span<const Vec2> points, const PolylineStyle& style,
                         float pixelScale = 1.0f);
    static void AddShape(Mesh& mesh, const Shape& shape, float pixelScale = 1.0f);

    // Triangle indices into `points` (three per triangle). False, with a fan
    // as the fallback, when the outline is degenerate or self-crossing.
    static bool Triangulate(std::span<const Vec2> points, std::vector<int>& indices);

private:
    static void Arc(Mesh& mesh, Vec2 center, int centerIndex, Vec2 from, float sweepRadians, float radius,
                    Color color, float pixelScale);
};

}  // namespace Engine
