/*
 * Turns shapes, sprites and textured quads into triangles for the backend's DrawTriangles. Each
 * call clears the one scratch mesh, fills it in pixels and passes it through FillMesh. The spans
 * DrawTriangles receives point into that mesh, so an override must not make another shape call
 * while it still reads them.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/Tessellator.h"

namespace Engine {

void RenderBackend::FillMesh(const Mesh& mesh, const Texture* texture) {
    // A shape that yields no triangles causes no draw call.
    if (!mesh.empty()) DrawTriangles(mesh.vertices, mesh.indices, texture);
}

void RenderBackend::DrawSprite(const Sprite& sprite, const Affine2& map, Color tint) {
    scratch_.Clear();
    // The local mesh is requested with the map's mean scale; Append then takes its vertices to
    // pixels and applies the tint.
    scratch_.Append(sprite.LocalMesh(map.MeanScale()), map, tint);
    FillMesh(scratch_);
}

void RenderBackend::FillConvexPolygon(std::span<const Vec2> points, Color color) {
    scratch_.Clear();
    Tessellator::ConvexPolygon(scratch_, points, color);
    FillMesh(scratch_);
}

void RenderBackend::FillPolygon(std::span<const Vec2> points, Color color) {
    scratch_.Clear();
    Tessellator::Polygon(scratch_, points, color);
    FillMesh(scratch_);
}

void RenderBackend::FillCircle(Vec2 center, float radius, Color color) {
    FillEllipse(center, {radius, radius}, 0.0f, color);
}

void RenderBackend::FillEllipse(Vec2 center, Vec2 radii, float rotationDegrees, Color color) {
    scratch_.Clear();
    Tessellator::Ellipse(scratch_, center, radii, rotationDegrees, color);
    FillMesh(scratch_);
}

void RenderBackend::FillRoundedRect(Rect rect, float cornerRadius, Color color) {
    scratch_.Clear();
    Tessellator::RoundedRect(scratch_, rect, cornerRadius, color);
    FillMesh(scratch_);
}

void RenderBackend::DrawPolyline(std::span<const Vec2> points, const PolylineStyle& style) {
    scratch_.Clear();
    Tessellator::Polyline(scratch_, points, style);
    FillMesh(scratch_);
}

void RenderBackend::DrawTexture(const Texture& texture, const Vec2 (&corners)[4], Color tint, Rect uv) {
    scratch_.Clear();
    int a = scratch_.AddVertex(corners[0], tint, {uv.xMin(), uv.yMin()});
    int b = scratch_.AddVertex(corners[1], tint, {uv.xMax(), uv.yMin()});
    int c = scratch_.AddVertex(corners[2], tint, {uv.xMax(), uv.yMax()});
    int d = scratch_.AddVertex(corners[3], tint, {uv.xMin(), uv.yMax()});
    // The two triangles share the diagonal from corner 0 to corner 2, so the corners must run
    // around the quad; in crossed order the triangles would overlap and leave a gap.
    scratch_.AddTriangle(a, b, c);
    scratch_.AddTriangle(a, c, d);
    FillMesh(scratch_, &texture);
}

}  // namespace Engine
