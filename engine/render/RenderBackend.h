#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Mesh.h"
#include "engine/render/PolylineStyle.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture.h"

namespace Engine {

// Where frames are drawn. Coordinates are pixels of the drawing surface
// (width() × height(), the game's reference resolution), origin at the top
// left, y down. A frame is BeginFrame, draws, optionally ReadPixels/SavePng,
// then Present. Shapes are tessellated here once for every backend; a
// backend supplies triangles, text and the frame calls.
class RenderBackend {
public:
    RenderBackend() = default;
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;
    virtual ~RenderBackend() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void BeginFrame(Color clearColor) = 0;
    // Triangles with straight-alpha vertex colours, blended over what is
    // there; with a texture, its pixels are multiplied by the vertex colours.
    virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                               const Texture* texture) = 0;
    // A vector sprite's shapes taken by `map` from sprite units to pixels,
    // their colours multiplied by `tint`. Tessellated and drawn as triangles
    // here; a backend may draw the same picture from one it keeps.
    virtual void DrawSprite(const Sprite& sprite, const Affine2& map, Color tint);
    // UTF-8 text; '\n' breaks lines. The anchor is placed by the alignments.
    virtual void DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) = 0;
    // Width and height in pixels of `text` drawn at `size` pixels.
    virtual Vec2 MeasureText(std::string_view text, float size, bool bold) = 0;
    // Draws only inside `clip` (pixels) until reset with nullopt.
    virtual void SetClipRect(std::optional<Rect> clip) = 0;
    virtual void Present() = 0;
    // The frame drawn so far; call before Present. Empty when unsupported.
    virtual Bitmap ReadPixels() = 0;
    virtual bool SavePng(const std::string& path) = 0;
    // A texture from an image file; null (with an error on stderr) on failure.
    virtual std::shared_ptr<Texture> LoadTexture(const std::string& path) = 0;

    void FillMesh(const Mesh& mesh, const Texture* texture = nullptr);
    void FillConvexPolygon(std::span<const Vec2> points, Color color);
    // Any simple polygon, concave ones too.
    void FillPolygon(std::span<const Vec2> points, Color color);
    void FillCircle(Vec2 center, float radius, Color color);
    void FillEllipse(Vec2 center, Vec2 radii, float rotationDegrees, Color color);
    void FillRoundedRect(Rect rect, float cornerRadius, Color color);
    void FillRect(Rect rect, Color color) { FillRoundedRect(rect, 0.0f, color); }
    void DrawPolyline(std::span<const Vec2> points, const PolylineStyle& style);
    // `corners` in order top-left, top-right, bottom-right, bottom-left of
    // the picture; `uv` the part of the texture shown (whole by default).
    void DrawTexture(const Texture& texture, const Vec2 (&corners)[4], Color tint = Color::White(),
                     Rect uv = {0.0f, 0.0f, 1.0f, 1.0f});

private:
    Mesh scratch_;  // reused by the shape calls, so a frame allocates nothing once warm
};

}  // namespace Engine
