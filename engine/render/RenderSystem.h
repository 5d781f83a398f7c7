#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

class Camera;
class FrameRecording;
class GameObject;
class Renderer;
class Scene;

// Draws the loaded scenes once per frame (the Render hook): the main
// camera's background, the scene renderers in sorted order through that
// camera, then the screen-space renderers; then any requested screenshot,
// then Present. Without a camera only screen-space renderers draw. The
// backend is a NullRenderBackend until the program sets a real one.
class RenderSystem final : public WorldSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // Null: back to a NullRenderBackend.
    void SetBackend(std::shared_ptr<RenderBackend> backend);
    RenderBackend& backend() const { return *backend_; }

    SortingLayers& sortingLayers() { return layers_; }
    const SortingLayers& sortingLayers() const { return layers_; }

    // Screen pixels, bottom-left origin; nullopt is the whole screen.
    std::optional<Rect> safeArea() const { return safeArea_; }
    void SetSafeArea(std::optional<Rect> area) { safeArea_ = area; }

    // Off while the window is hidden: frames tick but nothing is drawn.
    void SetDrawing(bool drawing) {
        drawing_ = drawing;
        if (!drawing) Invalidate();  // what was on screen may be gone when drawing resumes
    }
    bool drawing() const { return drawing_; }
    int framesDrawn() const { return framesDrawn_; }

    // A window's frames: a frame whose drawing is the same as the one on
    // screen is neither drawn nor presented (see FrameRecording). Headless
    // runs draw every frame they are asked to, so they stay as they were.
    void SetSkipUnchanged(bool skip);
    bool skipUnchanged() const { return skipUnchanged_; }
    // The next frame is drawn whatever it holds: the window lost or resized its picture.
    void Invalidate() { shownValid_ = false; }
    // Frames left undrawn because nothing seen had changed.
    int framesUnchanged() const { return framesUnchanged_; }

    // Saves the next drawn frame as PNG at `path`; the outcome is then in screenshotResult().
    void RequestScreenshot(std::string path);
    // True saved, false failed, nullopt nothing requested or not drawn yet.
    std::optional<bool> screenshotResult() const { return screenshotResult_; }

    // Cameras register themselves while enabled.
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    Camera* MainCamera() const;

    // The scene renderers of `world`'s loaded scenes, in drawing order.
    std::vector<Renderer*> SortedRenderers(World& world) const;
    std::vector<Renderer*> SortedScreenRenderers(World& world) const;

    void Render(World& world) override;

private:
    struct SortKey;
    struct SortEntry;
    // What a frame's sort works in; kept between frames so a steady frame allocates nothing.
    struct Gathering {
        std::vector<SortKey> keys;      // each entry's keys, outermost group first
        std::vector<SortKey> path;      // the keys of the groups around the object being collected
        std::vector<SortEntry> scene;
        std::vector<SortEntry> screen;
        std::vector<Scene*> scenes;
        std::vector<GameObject*> roots;
        int counter = 0;
    };
    void Collect(GameObject& object, Gathering& g) const;
    void Gather(World& world, Gathering& g, std::vector<Renderer*>& scene, std::vector<Renderer*>& screen) const;
    void DrawAll(RenderBackend& b, Camera* camera);
    // True when the recorded frame matches the one on screen and is left undrawn.
    bool SkipIfUnchanged(Camera* camera);
    static void Sort(std::vector<SortEntry>& entries, const std::vector<SortKey>& keys, std::vector<Renderer*>& out);

    std::shared_ptr<RenderBackend> backend_;
    SortingLayers layers_;
    std::optional<Rect> safeArea_;
    std::vector<Weak<Camera>> cameras_;
    Mesh scratch_;
    std::unique_ptr<Gathering> gathering_;
    std::vector<Renderer*> sceneOrder_;
    std::vector<Renderer*> screenOrder_;
    bool drawing_ = true;
    bool skipUnchanged_ = false;
    bool shownValid_ = false;  // shown_ holds what the window shows
    int framesUnchanged_ = 0;
    std::unique_ptr<FrameRecording> recording_;
    std::unique_ptr<FrameRecording> shown_;
    int framesDrawn_ = 0;
    std::optional<std::string> screenshotPath_;
    std::optional<bool> screenshotResult_;
};

}  // namespace Engine
