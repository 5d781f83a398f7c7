#pragma once

#include <vector>

#include "engine/render/NullRenderBackend.h"

// Keeps every triangle drawn this frame, in backend pixels, so tests can
// look at where and in what colour things were drawn.
class RecordingBackend final : public Engine::RenderBackend {
public:
    struct Triangle {
        Engine::Vertex v[3];
        const Engine::Texture* texture;
    };

    int width() const override { return 1080; }
    int height() const override { return 1920; }
    void BeginFrame(Engine::Color) override { triangles.clear(); }
    void DrawTriangles(std::span<const Engine::Vertex> vertices, std::span<const int> indices,
                       const Engine::Texture* texture) override {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            triangles.push_back({{vertices[static_cast<size_t>(indices[i])], vertices[static_cast<size_t>(indices[i + 1])],
                                  vertices[static_cast<size_t>(indices[i + 2])]},
                                 texture});
        }
    }
    void DrawText(std::string_view, Engine::Vec2, const Engine::TextStyle&) override {}
    Engine::Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
    void SetClipRect(std::optional<Engine::Rect>) override {}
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
            if (Inside(p, t)) found = t.v[0].color;
        }
        return found;
    }

    std::vector<Triangle> triangles;

private:
    static float Cross(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    }
    static bool Inside(Engine::Vec2 p, const Triangle& t) {
        float d0 = Cross(t.v[0].position, t.v[1].position, p);
        float d1 = Cross(t.v[1].position, t.v[2].position, p);
        float d2 = Cross(t.v[2].position, t.v[0].position, p);
        return (d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0);
    }
};
