#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/core/EnumNames.h"

namespace Engine {

class Camera;
class GameObject;

enum class CanvasRenderMode {
    // Canvas units map straight to screen pixels: UI world positions are screen pixels.
    ScreenSpaceOverlay = 0,
    // The canvas stands in front of the camera, filling its view: UI world
    // positions are world units, so UI and scene objects can fly to each other.
    ScreenSpaceCamera = 1,
};

// The root of a UI tree. A root canvas (no canvas above it) scales the
// 1080 × 1920 reference layout to the screen and gives its RectTransform the
// screen's size in canvas units. Canvases draw over the scene, after all
// scene renderers, ordered among themselves by sorting layer, then order in
// layer, then hierarchy order; inside a canvas the graphics draw in
// hierarchy order. A nested canvas draws as part of its parent canvas
// unless `overrideSorting`, which makes it sort on its own layer and order.
class Canvas final : public Renderer {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    bool overrideSorting = false;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height, between blends them (in log space).
    // A portrait phone game matches the width: every layout keeps its full
    // width, and taller phones gain height that anchored headers and footers
    // absorb.
    float matchWidthOrHeight = 0.0f;
    float planeDistance = 100.0f;  // camera mode: world units in front of the camera
    Weak<Camera> worldCamera;      // camera mode; none: the main camera

    // Screen pixels per canvas unit for a screen of `screen` pixels.
    static float ScaleFor(Vec2 screen, Vec2 reference, float match);

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // Root canvases and overriding nested ones draw themselves; others are drawn by their parent canvas.
    bool drawsItself() const;
    float scaleFactor() const;
    // World units to screen pixels (bottom-left origin) for this canvas's root.
    Affine2 WorldToScreen() const;

    // Places a root canvas over the screen, then lays out its tree: rectangles
    // follow their parents, layout groups place their children.
    void UpdateLayout();

    // One object of the tree, with the map from its local space to screen
    // pixels, the state of its canvas groups and the clip of the masks above it.
    struct Visit {
        GameObject& object;
        Affine2 localToScreen;
        CanvasGroupState group;
        std::optional<Rect> clip;  // screen pixels
    };
    // Every active object this canvas draws, in drawing order.
    void ForEachDrawn(const std::function<void(const Visit&)>& visit) const;

    bool IsScreenSpace() const override { return true; }
    void Draw(RenderContext& context) override;

    void Awake() override;
    void OnEnable() override;
    std::unique_ptr<Component> Clone() const override { return CloneAs<Canvas>(); }

private:
    Camera* camera() const;
    void PlaceRoot();
    void Walk(GameObject& object, const Affine2& parentToScreen, CanvasGroupState group, std::optional<Rect> clip,
              const std::function<void(const Visit&)>& visit) const;
};

}  // namespace Engine

template <>
struct Engine::EnumNames<Engine::CanvasRenderMode> {
    static constexpr EnumName<Engine::CanvasRenderMode> values[] = {
        {Engine::CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        {Engine::CanvasRenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
    };
};
