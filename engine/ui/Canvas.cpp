/*
 * Lays out a UI tree, then walks it in hierarchy order to draw it. Layout runs top-down: a root
 * canvas is sized and placed from the screen, and each object settles before its children. The
 * walk hands every object its map to screen pixels, its group state and its clip, and passes
 * changed copies down to the children, so siblings do not affect each other. The walk reads
 * transforms as they stand, so layout has to come first: Draw does this itself, while other
 * callers of ForEachDrawn must call UpdateLayout before it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// The rightmost factor acts first: scale, then the turn about z, then the move. Depth and the x
// and y rotations are dropped, since the UI is drawn flat.
Affine2 LocalAffine(const Transform& t) {
    Vec3 p = t.localPosition();
    Vec3 s = t.localScale();
    return Affine2::Translation({p.x, p.y}) * Affine2::Rotation(t.localEulerAngles().z) * Affine2::Scale({s.x, s.y});
}

// All four corners are mapped because a rotation or a negative scale can make any of them the
// extreme one. A 2 × 2 rectangle turned by 45 degrees gets a box about 2.83 wide.
Rect Bounds(const Affine2& m, const Rect& r) {
    const Vec2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                       m.Apply({r.xMax(), r.yMin()})};
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a size of zero, not a negative one: x ranges 0 to 10 and 20 to
// 30 give x0 = 20, x1 = 10 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Sizes first (a fitter sizes its own rectangle), then the object's place
// under its parent, then the children a layout group places.
void LayoutObject(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->isActiveAndEnabled()) {
        fitter->SetLayout();
    }
    if (auto* rect = object.GetComponent<RectTransform>()) rect->Sync();
    // The grid needs this object's final size and writes its children's rectangles, so it runs
    // after the fitter and before the recursion, where each child syncs in turn.
    if (auto* grid = object.GetComponent<GridLayoutGroup>(); grid && grid->isActiveAndEnabled()) grid->SetLayout();
    Transform& t = object.transform();
    for (size_t i = 0; i < t.childCount(); ++i) LayoutObject(t.GetChild(i).gameObject());
}

}  // namespace

// Works out (width ratio)^(1 - m) × (height ratio)^m. A 2160 × 1920 screen against 1080 × 1920 has
// ratios 2 and 1: match 0 gives 2, match 0.5 about 1.41, match 1 gives 1. The result is positive
// and finite for every input, which PlaceRoot needs because it divides by it.
float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    float m = std::clamp(match, 0.0f, 1.0f);
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    float scale = std::exp2(logWidth + (logHeight - logWidth) * m);
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;  // a NaN match must not poison every position
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    // The search starts at the parent, as starting here would find this very canvas.
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

Canvas& Canvas::rootCanvas() { return const_cast<Canvas&>(std::as_const(*this).rootCanvas()); }

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // Each canvas found higher up replaces the last, so the topmost wins. Disabled canvases
        // count too.
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    }
    return *root;
}

bool Canvas::drawsItself() const { return isRootCanvas() || overrideSorting; }

// The reference size and match come from the root, so those set on a nested canvas have no effect.
float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    return ScaleFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                    root.referenceResolution, root.matchWidthOrHeight);
}

// Null makes PlaceRoot and WorldToScreen work as in overlay mode, where world units are screen
// pixels.
Camera* Canvas::camera() const {
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    if (Camera* chosen = worldCamera.Get()) return chosen;
    return Camera::main();
}

Affine2 Canvas::WorldToScreen() const {
    const Canvas& root = rootCanvas();
    Camera* cam = root.camera();
    if (!cam) return {};
    // The camera maps world units to its pixels; undoing the screen-to-pixel map then leads back
    // to screen pixels, the space that taps and clips use.
    return Screen::ScreenToPixels().Inverse() * cam->WorldToPixels();
}

void Canvas::PlaceRoot() {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    const float scale = scaleFactor();
    RectTransform& rect = RectTransform::Of(gameObject());
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.pivot = {0.5f, 0.5f};
    // Dividing by the scale turns pixels into canvas units. With the default reference and match,
    // a 540 × 1200 screen has scale 0.5 and gets a 1080 × 2400 canvas, so the extra height goes to
    // the layout.
    rect.sizeDelta = {width / scale, height / scale};
    Transform& t = transform();
    if (Camera* cam = camera()) {
        // World units per canvas unit: the camera's units per pixel times pixels per canvas unit.
        float unit = scale / cam->pixelsPerUnit();
        Vec3 eye = cam->transform().position();
        // The distance is added along world z, and only the camera's z rotation is copied.
        t.SetPosition({eye.x, eye.y, eye.z + planeDistance});
        t.SetEulerAngles({0.0f, 0.0f, cam->transform().eulerAngles().z});
        t.SetLocalScale({unit, unit, 1.0f});
    } else {
        // The pivot is the middle of the rectangle, so half the screen size puts the canvas's
        // corner on the screen's origin.
        t.SetPosition({width * 0.5f, height * 0.5f, 0.0f});
        t.SetEulerAngles({});
        t.SetLocalScale({scale, scale, 1.0f});
    }
}

void Canvas::UpdateLayout() {
    // A nested canvas keeps the place its parents gave it; only its own tree is laid out again.
    if (isRootCanvas()) PlaceRoot();
    LayoutObject(gameObject());
}

void Canvas::ForEachDrawn(const std::function<void(const Visit&)>& visit) const {
    if (!isActiveAndEnabled()) return;
    const Transform* parent = transform().parent();
    // A nested canvas starts in the middle of a tree, so the transform and group state above it
    // are gathered here. The clip starts empty: masks above the starting canvas do not reach it.
    Affine2 parentToScreen = WorldToScreen() * (parent ? Affine2::FromTransform(*parent) : Affine2{});
    Walk(gameObject(), parentToScreen, CanvasGroup::StateAt(parent), std::nullopt, visit);
}

void Canvas::Walk(GameObject& object, const Affine2& parentToScreen, CanvasGroupState group,
                  std::optional<Rect> clip, const std::function<void(const Visit&)>& visit) const {
    if (!object.activeSelf()) return;
    // The starting canvas is exempt, or an overriding nested canvas would stop at itself and draw
    // nothing.
    if (&object != &gameObject()) {
        // A nested canvas that sorts on its own draws its tree itself; a disabled one hides it.
        if (auto* nested = object.GetComponent<Canvas>(); nested && (!nested->enabled() || nested->overrideSorting)) {
            return;
        }
    }
    Affine2 toScreen = parentToScreen * LocalAffine(object.transform());
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (g->enabled()) group = g->Apply(group);
    }
    // The visit comes before the mask is read, so a mask clips its children but not the graphics
    // on its own object. The object's own groups already count.
    visit(Visit{object, toScreen, group, clip});
    if (auto* mask = object.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rect = object.GetComponent<RectTransform>()) {
            Rect bounds = Bounds(toScreen, rect->rect());
            // Nested masks narrow the clip step by step. A rotated mask clips to its upright
            // bounding box.
            clip = clip ? Intersect(*clip, bounds) : bounds;
        }
    }
    Transform& t = object.transform();
    for (size_t i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i).gameObject(), toScreen, group, clip, visit);
}

void Canvas::Draw(RenderContext& context) {
    // The parent canvas's walk already covers the other nested canvases; drawing them here as well
    // would draw them twice.
    if (!drawsItself()) return;
    UpdateLayout();
    RenderBackend& backend = context.backend();
    const Affine2 screenToPixels = context.toPixels();
    std::optional<Rect> activeClip;
    ForEachDrawn([&](const Visit& v) {
        // A copy of the list: a graphic may add its missing RectTransform while drawing.
        for (Graphic* graphic : v.object.GetComponents<Graphic>()) {
            if (!graphic->isActiveAndEnabled()) continue;
            std::optional<Rect> clip = v.clip ? std::optional<Rect>(Bounds(screenToPixels, *v.clip)) : std::nullopt;
            // activeClip mirrors what the backend was last told, so neighbours under the same mask
            // share one clip call.
            if (clip != activeClip) {
                backend.SetClipRect(clip);
                activeClip = clip;
            }
            graphic->DrawUi(UiDrawContext{backend, screenToPixels * v.localToScreen, v.group.alpha, context.scratch()});
        }
    });
    // The clip must not stay set for whatever draws next.
    if (activeClip) backend.SetClipRect(std::nullopt);
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    // Taps reach buttons only through the event system; make sure the world has one.
    World::Current().System<EventSystem>();
    // Gives the root its size and place at once, before its first layout or draw.
    if (isRootCanvas()) PlaceRoot();
}

void Canvas::OnEnable() { UpdateLayout(); }

}  // namespace Engine
