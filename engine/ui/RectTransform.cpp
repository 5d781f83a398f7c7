/*
 * Computes UI rectangles from anchors and keeps them in step with the object's Transform. Sizes
 * are worked out on demand by walking up the parents, while positions are stored and pushed to the
 * Transform by Sync. Sync remembers what it wrote and the anchor reference used, so a later
 * difference in the Transform is recognised as a direct move and taken over. The screen and world
 * queries read the Transform, so they reflect layout changes once those have been synced.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    Vec2 parentSize = ParentRect().size();
    Vec2 s{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
           parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Solves rect() for sizeDelta: a width of 900 under a 1000-wide parent with full-stretch anchors
// stores -100.
void RectTransform::SetSize(Vec2 s) {
    Vec2 parentSize = ParentRect().size();
    sizeDelta = {s.x - parentSize.x * (anchorMax.x - anchorMin.x), s.y - parentSize.y * (anchorMax.y - anchorMin.y)};
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

// For a parent spanning -500 to 500 and anchors 0.25 and 0.75, the anchor points are -250 and 250;
// pivot 0 selects -250, pivot 0.5 selects 0.
Vec2 RectTransform::AnchorReference() const {
    Rect p = ParentRect();
    Vec2 low{p.x + p.width * anchorMin.x, p.y + p.height * anchorMin.y};
    Vec2 high{p.x + p.width * anchorMax.x, p.y + p.height * anchorMax.y};
    return {low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
}

// Reports a direct move even before Sync adopts it. If the last write was 110 with reference 100
// and a tween then sets 130, the result is 30.
Vec2 RectTransform::anchoredPosition() const {
    if (written_) {  // set only by Sync, so the component is attached
        Vec2 local = transform().localPosition().xy();
        if (local != *written_) return local - writtenRef_;  // moved directly since our last write
    }
    return anchored_;
}

// Clearing the last write matters: otherwise Sync would take a pending direct move for the newer
// value and overwrite the position set here.
void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchored_ = position;
    written_.reset();  // whatever the Transform holds now is superseded
    if (synced_) Sync();  // before the first sync the Transform is written when the object wakes
}

void RectTransform::Sync() {
    Transform& t = transform();
    Vec3 local = t.localPosition();
    // Uses the reference from the last write, not the current one, so a parent resize in between
    // isn't mistaken for part of the move.
    if (written_ && local.xy() != *written_) anchored_ = local.xy() - writtenRef_;
    Vec2 ref = AnchorReference();
    Vec2 placed = ref + anchored_;
    // Skips the write when nothing changed, and keeps the Transform's z.
    if (placed != local.xy()) t.SetLocalPosition({placed.x, placed.y, local.z});
    written_ = placed;
    writtenRef_ = ref;
    synced_ = true;
}

void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    // Collected from this rectangle upward, stopping at the first parent without a RectTransform,
    // then synced in reverse.
    for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

Affine2 RectTransform::LocalToScreen() const {
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    Affine2 toScreen = canvas ? canvas->rootCanvas().WorldToScreen() : Affine2{};
    return toScreen * Affine2::FromTransform(transform());
}

void RectTransform::GetScreenCorners(Vec2 (&corners)[4]) const {
    Affine2 m = LocalToScreen();
    Rect r = rect();
    corners[0] = m.Apply({r.xMin(), r.yMin()});
    corners[1] = m.Apply({r.xMin(), r.yMax()});
    corners[2] = m.Apply({r.xMax(), r.yMax()});
    corners[3] = m.Apply({r.xMax(), r.yMin()});
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) const {
    Rect r = rect();
    const Vec2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint({local[i].x, local[i].y, 0.0f});
}

// For a rotated rectangle the bounds are larger than the rectangle: a 100 × 100 square turned 45
// degrees is about 141 wide.
Rect RectTransform::ScreenRect() const {
    Vec2 c[4];
    GetScreenCorners(c);
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenCenter() const { return LocalToScreen().Apply(rect().center()); }

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    Affine2 m = LocalToScreen();
    // A collapsed map has no usable inverse; `local` is left untouched.
    if (std::fabs(m.Determinant()) < 1e-12f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return *object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(std::string name, Transform* parent) {
    return Of(*GameObject::Create(std::move(name), parent));
}

void RectTransform::Awake() { Sync(); }
// Places the object again, since the parent or anchors may have changed while it was disabled.
void RectTransform::OnEnable() { Sync(); }

std::unique_ptr<Component> RectTransform::Clone() const { return CloneAs<RectTransform>(); }

}  // namespace Engine
