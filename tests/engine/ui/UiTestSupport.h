#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Keeps the triangles and texts of the last frame, in backend pixels, so
// tests can see what the canvases drew and where.
class UiRecordingBackend final : public Engine::RenderBackend {
public:
    struct Triangle {
        Engine::Vertex v[3];
        std::optional<Engine::Rect> clip;
    };
    struct Label {
        std::string text;
        Engine::Vec2 anchor;
        Engine::TextStyle style;
    };

    explicit UiRecordingBackend(int width = 1080, int height = 1920) : width_(width), height_(height) {}
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    int width() const override { return width_; }
    int height() const override { return height_; }
    void BeginFrame(Engine::Color) override {
        triangles.clear();
        labels.clear();
    }
    void DrawTriangles(std::span<const Engine::Vertex> vertices, std::span<const int> indices,
                       const Engine::Texture*) override {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            triangles.push_back({{vertices[static_cast<size_t>(indices[i])], vertices[static_cast<size_t>(indices[i + 1])],
                                  vertices[static_cast<size_t>(indices[i + 2])]},
                                 clip_});
        }
    }
    void DrawText(std::string_view text, Engine::Vec2 anchor, const Engine::TextStyle& style) override {
        labels.push_back({std::string(text), anchor, style});
    }
    Engine::Vec2 MeasureText(std::string_view text, float size, bool) override {
        return {0.55f * size * static_cast<float>(text.size()), 1.2f * size};
    }
    void SetClipRect(std::optional<Engine::Rect> clip) override { clip_ = clip; }
    void Present() override {}
    Engine::Bitmap ReadPixels() override { return {}; }
    bool SavePng(const std::string&) override { return false; }
    std::shared_ptr<Engine::Texture> LoadTexture(const std::string&) override { return nullptr; }

    // Total area of the triangles drawn, in square pixels.
    float Area() const {
        float sum = 0.0f;
        for (const Triangle& t : triangles) {
            Engine::Vec2 a = t.v[0].position, b = t.v[1].position, c = t.v[2].position;
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        return sum;
    }
    // The colour of the last triangle covering `p` (backend pixels), if any.
    std::optional<Engine::Color> ColorAt(Engine::Vec2 p) const {
        std::optional<Engine::Color> found;
        for (const Triangle& t : triangles) {
            if (Inside(p, t)) found = t.v[0].color;
        }
        return found;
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
        return (d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0);
    }

    int width_;
    int height_;
    std::optional<Engine::Rect> clip_;
};

// A world with a recording backend of `width` × `height` and one overlay canvas.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override { MakeScreen(1080, 1920); }

    void MakeScreen(int width, int height) {
        backend = std::make_shared<UiRecordingBackend>(width, height);
        world.System<Engine::RenderSystem>().SetBackend(backend);
        canvasObject = Engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
    }

    // A UI object under `parent` (the canvas by default): anchors, pivot, size and anchored position.
    static Engine::RectTransform& Ui(std::string name, Engine::Transform& parent, Engine::Vec2 anchorMin,
                                     Engine::Vec2 anchorMax, Engine::Vec2 pivot, Engine::Vec2 sizeDelta,
                                     Engine::Vec2 position = {}) {
        Engine::RectTransform& r = Engine::RectTransform::Create(std::move(name), &parent);
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.pivot = pivot;
        r.sizeDelta = sizeDelta;
        r.SetAnchoredPosition(position);
        return r;
    }
    Engine::RectTransform& Centered(std::string name, Engine::Vec2 size, Engine::Vec2 position = {},
                                    Engine::Transform* parent = nullptr) {
        return Ui(std::move(name), parent ? *parent : canvasObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                  {0.5f, 0.5f}, size, position);
    }
    // A full-area image under `rect`'s object.
    static Engine::Image& AddImage(Engine::RectTransform& rect, Engine::Color color = Engine::Color::White()) {
        auto* image = rect.gameObject().AddComponent<Engine::Image>();
        image->SetColor(color);
        return *image;
    }

    Engine::EventSystem& events() { return world.System<Engine::EventSystem>(); }
    Engine::Input& input() { return world.System<Engine::Input>(); }
    // A finger down and up at `screen`, over two frames.
    void Tap(Engine::Vec2 screen) {
        input().PointerDown(screen);
        world.TickFrames(1);
        input().PointerUp(screen);
        world.TickFrames(1);
    }

    Engine::World world;
    std::shared_ptr<UiRecordingBackend> backend;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};

inline void ExpectNear(Engine::Vec2 actual, Engine::Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}
