#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"
#include "engine/render/sdl/SpriteAtlas.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Vertex;

namespace Engine {

struct SdlRenderOptions {
    // Headless: a hidden window on SDL's offscreen video driver, sized to
    // the drawing surface; no vsync.
    bool headless = false;
    int width = 1080;  // drawing surface (the reference resolution), pixels
    int height = 1920;
    int windowWidth = 450;  // initial window; content is scaled to fit and letterboxed
    int windowHeight = 800;
    std::string title = "Whiskerby";
    bool vsync = true;
};

// The backend on SDL's accelerated renderer (Mesa's software OpenGL when
// headless): triangles through SDL_RenderGeometry, text through SDL_ttf
// with the system's DejaVu Sans, images through SDL_image.
class SdlRenderBackend final : public RenderBackend {
public:
    // Null, with the reason in `error`, when SDL cannot make a window and renderer.
    static std::unique_ptr<SdlRenderBackend> Create(const SdlRenderOptions& options, std::string* error = nullptr);
    ~SdlRenderBackend() override;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool headless() const { return options_.headless; }
    // The SDL render driver in use ("opengl", "software", ...).
    std::string driverName() const;

    int width() const override { return options_.width; }
    int height() const override { return options_.height; }
    void BeginFrame(Color clearColor) override;
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                       const Texture* texture) override;
    // From a picture drawn once into a texture atlas, at the detail of the
    // output pixels; big or simple sprites are drawn as triangles.
    void DrawSprite(const Sprite& sprite, const Affine2& map, Color tint) override;
    void DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) override;
    Vec2 MeasureText(std::string_view text, float size, bool bold) override;
    void SetClipRect(std::optional<Rect> clip) override;
    void Present() override;
    // The whole output: the drawing surface headless, the window's pixels
    // (letterbox bars included) in a window.
    Bitmap ReadPixels() override;
    bool SavePng(const std::string& path) override;
    std::shared_ptr<Texture> LoadTexture(const std::string& path) override;

    // What the last presented frame handed to the driver, for benchmarks.
    struct FrameStats {
        int calls = 0;       // triangle lists and texts
        long triangles = 0;  // in the triangle lists
    };
    FrameStats lastFrameStats() const { return lastFrameStats_; }

    static std::optional<Bitmap> LoadImageFile(const std::string& path, std::string* error = nullptr);
    static bool SaveImageFile(const Bitmap& image, const std::string& path, std::string* error = nullptr);

private:
    struct Caches;
    SdlRenderBackend(const SdlRenderOptions& options, SDL_Window* window, SDL_Renderer* renderer);
    // Clears for the frame begun, unless done already.
    void FlushClear();
    // True when the leading two triangles, an opaque backdrop, were made part
    // of the pending clear instead of being drawn.
    bool FoldIntoClear(std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    // Draws the triangles gathered so far.
    void FlushBatch();
    // Both, before anything that must come after them (text, a clip, read-back, present).
    void Flush();
    // The atlas cell holding `sprite`'s picture at detail `level`, drawn now
    // if it was not kept; none when there is no room for it.
    std::optional<SpriteAtlas::Cell> SpritePicture(const Sprite& sprite, int level, const Mesh& local,
                                                   const Affine2& toTexels, Vec2 texels);
    // False when the driver could not draw or keep it.
    bool PaintPicture(const SpriteAtlas::Cell& cell, const Mesh& local, const Affine2& toTexels);
    // Drops every kept picture and its pages.
    void ForgetPictures();
    // Output pixels per frame pixel: above one when the window has more pixels than the frame.
    float OutputScale() const;

    SdlRenderOptions options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<Caches> caches_;
    FrameStats frameStats_;
    FrameStats lastFrameStats_;
};

}  // namespace Engine
