/*
 * Appends whatever it is asked to draw to two public lists, which tests read directly or query by
 * point and by area. BeginFrame empties both lists, so they describe the calls since the last
 * frame began. The clip rectangle is noted on each triangle but cuts nothing: the queries work on
 * whole triangles.
 */
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/NullRenderBackend.h"
#include "engine/render/TextStyle.h"

// Keeps every triangle and text drawn this frame, in backend pixels, so tests
// can look at where and in what colour things were drawn.
class RecordingBackend final : public Engine::RenderBackend {
public:
    struct Triangle {
        Engine::Vertex v[3];
        // Borrowed pointer as passed to DrawTriangles; keeping it here does not keep the texture
        // alive.
        const Engine::Texture* texture;
        // The clip in force when the triangle was drawn, empty if there was none.
        std::optional<Engine::Rect> clip;
    };
    struct Label {
        std::string text;
        Engine::Vec2 anchor;
        Engine::TextStyle style;
    };

    explicit RecordingBackend(int width = 1080, int height = 1920) : width_(width), height_(height) {}
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Engine::Color) override {
        // The clip is not reset here, so one set in an earlier frame still marks triangles until
        // SetClipRect changes it.
        triangles.clear();
        labels.clear();
    }
    void DrawTriangles(std::span<const Engine::Vertex> vertices, std::span<const int> indices,
                       const Engine::Texture* texture) override {
        // Testing i + 2 rather than size() - 2 keeps an empty span from wrapping round. Leftover
        // indices are dropped: 7 indices give the triangles at 0 and 3.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            triangles.push_back({{vertices[static_cast<size_t>(indices[i])], vertices[static_cast<size_t>(indices[i + 1])],
                                  vertices[static_cast<size_t>(indices[i + 2])]},
                                 texture,
                                 clip_});
        }
    }
    void DrawText(std::string_view text, Engine::Vec2 anchor, const Engine::TextStyle& style) override {
        labels.push_back({std::string(text), anchor, style});
    }
    // A rough monospace measure, enough for layout tests.
    Engine::Vec2 MeasureText(std::string_view text, float size, bool) override {
        // Counts bytes, not characters: 10 bytes at size 20 measure 110 by 24.
        return {0.55f * size * static_cast<float>(text.size()), 1.2f * size};
    }
    void SetClipRect(std::optional<Engine::Rect> clip) override { clip_ = clip; }
    void Present() override {}
    Engine::Bitmap ReadPixels() override { return {}; }
    bool SavePng(const std::string&) override { return false; }
    std::shared_ptr<Engine::Texture> LoadTexture(const std::string&) override { return nullptr; }

    // How many triangles cover `p` (points on an edge count for neither side).
    int Coverage(Engine::Vec2 p) const {
        int n = 0;
        for (const Triangle& t : triangles) n += Inside(p, t) ? 1 : 0;
        return n;
    }
    // The colour of the last triangle covering `p`, if any.
    std::optional<Engine::Color> ColorAt(Engine::Vec2 p) const {
        std::optional<Engine::Color> found;
        for (const Triangle& t : triangles) {
            // Overwriting keeps the latest in draw order, the one on top. Only the first vertex's
            // colour is taken, so a gradient is not interpolated.
            if (Inside(p, t)) found = t.v[0].color;
        }
        return found;
    }
    // Total area of the triangles drawn, in square pixels.
    float Area() const {
        float sum = 0.0f;
        for (const Triangle& t : triangles) {
            Engine::Vec2 a = t.v[0].position, b = t.v[1].position, c = t.v[2].position;
            // Half the absolute cross product, so winding does not matter: (0,0), (4,0), (0,3)
            // gives 6. Overlapping triangles are each counted in full.
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        return sum;
    }

    std::vector<Triangle> triangles;
    std::vector<Label> labels;

private:
    static float Cross(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    static bool Inside(Engine::Vec2 p, const Triangle& t) {
        float d0 = Cross(t.v[0].position, t.v[1].position, p);
        float d1 = Cross(t.v[1].position, t.v[2].position, p);
        float d2 = Cross(t.v[2].position, t.v[0].position, p);
        // Accepts both windings, since the signs need only agree. A triangle with no area covers
        // nothing.
        return (d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0);
    }

    int width_;
    int height_;
    std::optional<Engine::Rect> clip_;
};
