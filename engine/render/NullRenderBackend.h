#pragma once

#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace Engine {

// Draws nothing; counts what it was asked to draw, so tests can see it.
// Text is measured as 0.55 × size per character and 1.2 × size per line.
class NullRenderBackend final : public RenderBackend {
public:
    struct DrawnText {
        std::string text;
        Vec2 anchor;
        TextStyle style;
    };
    // Counts of the frame being drawn (reset by BeginFrame).
    struct FrameStats {
        int drawCalls = 0;
        size_t triangles = 0;
        std::vector<DrawnText> texts;
    };

    explicit NullRenderBackend(int width = 1080, int height = 1920) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    void BeginFrame(Color clearColor) override;
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                       const Texture* texture) override;
    void DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view text, float size, bool bold) override;
    void SetClipRect(std::optional<Rect> /*clip*/) override {}
    void Present() override { ++framesPresented_; }
    Bitmap ReadPixels() override { return {}; }
    bool SavePng(const std::string& path) override;
    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;

    const FrameStats& frame() const { return frame_; }
    int framesPresented() const { return framesPresented_; }
    Color lastClearColor() const { return clearColor_; }

private:
    int width_;
    int height_;
    FrameStats frame_;
    int framesPresented_ = 0;
    Color clearColor_ = Color::Black();
};

}  // namespace Engine
