/*
 * Scrolls content vertically inside a viewport by changing its anchored position. Bounds measures
 * both rectangles in viewport units; dragging, the wheel and the glide all move through
 * MoveContent, then Clamp brings the content back within its ends. A drag builds up a velocity
 * that LateUpdate spends after release, slowing it each frame until it is small or an end is hit.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Affine2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPaths.h"

namespace Engine {

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* chosen = viewport.Get()) return chosen;
    return &RectTransform::Of(gameObject());
}

// Syncs the content first, so pending anchor changes are in the Transform before it is measured.
// Taking bounds over four mapped corners also covers scaled or rotated content.
bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    if (!c || !v) return false;
    c->SyncChain();
    Affine2 toView = Affine2::FromTransform(v->transform()).Inverse() * Affine2::FromTransform(c->transform());
    Rect r = c->rect();
    const Vec2 p[4] = {toView.Apply({r.xMin(), r.yMin()}), toView.Apply({r.xMin(), r.yMax()}),
                       toView.Apply({r.xMax(), r.yMax()}), toView.Apply({r.xMax(), r.yMin()})};
    float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    contentBounds = {x0, y0, x1 - x0, y1 - y0};
    viewBounds = v->rect();
    return true;
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return 1.0f;
    float scrollable = cb.height - vb.height;
    if (scrollable <= 0.0f) return 1.0f;
    // 1 is the top and 0 the bottom. Content 1000 high in a view of 400 can scroll 600; with its
    // bottom 300 below the view's, the result is 0.5.
    return (vb.yMin() - cb.yMin()) / scrollable;
}

// The inverse of the getter: 0.5 with 600 to scroll puts the content's bottom 300 below the
// view's.
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    float scrollable = cb.height - vb.height;
    // Content no taller than the view: its top at the view's top.
    float wantedMin = scrollable <= 0.0f ? vb.yMax() - cb.height
                                         : vb.yMin() - std::clamp(value, 0.0f, 1.0f) * scrollable;
    MoveContent(wantedMin - cb.yMin());
}

void ScrollRect::MoveContent(float dy) {
    RectTransform* c = content.Get();
    RectTransform* v = viewRect();
    // A NaN or infinite step would stay in the anchored position, so it is dropped.
    if (!c || !v || dy == 0.0f || !std::isfinite(dy)) return;
    // The move is in viewport units; the anchored position is in the content's parent's.
    Affine2 parentWorld = c->transform().parent() ? Affine2::FromTransform(*c->transform().parent()) : Affine2{};
    Affine2 viewToParent = parentWorld.Inverse() * Affine2::FromTransform(v->transform());
    // Mapped as a vector, without translation, because dy is a distance and not a point.
    c->SetAnchoredPosition(c->anchoredPosition() + viewToParent.ApplyVector({0.0f, dy}));
}

bool ScrollRect::Clamp() {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return false;
    float scrollable = cb.height - vb.height;
    float n = scrollable <= 0.0f ? 1.0f : (vb.yMin() - cb.yMin()) / scrollable;
    // True when content no taller than the view is away from the view's top. The tolerances here
    // and below keep rounding from counting as a correction.
    bool pinned = scrollable <= 0.0f && std::fabs(cb.yMax() - vb.yMax()) > 1e-3f;
    if (n >= -1e-5f && n <= 1.0f + 1e-5f && !pinned) return false;
    // n may lie outside 0 to 1 here; the setter clamps it to the nearer end.
    SetVerticalNormalizedPosition(n);
    return true;
}

std::optional<float> ScrollRect::PointerY(Vec2 screen) const {
    Vec2 local;
    if (!viewRect()->ScreenPointToLocal(screen, local)) return std::nullopt;
    return local.y;
}

void ScrollRect::OnBeginDrag(Vec2 screen) {
    std::optional<float> y = PointerY(screen);
    if (!y) return;
    dragging_ = true;
    // A new touch stops a glide still running.
    velocity_ = 0.0f;
    lastPointerY_ = *y;
}

void ScrollRect::OnDrag(Vec2 screen) {
    if (!dragging_) return;
    std::optional<float> y = PointerY(screen);
    if (!y) return;
    float dy = *y - lastPointerY_;
    // Advances even when Clamp holds the content, so reversing the drag at an end responds at
    // once.
    lastPointerY_ = *y;
    MoveContent(dy);
    Clamp();
    float dt = World::Current().time().unscaledDeltaTime;
    if (dt > 0.0f) {
        // Smoothed over a few frames, so one uneven frame does not decide the flick.
        float t = std::min(1.0f, dt * 10.0f);
        // At dt = 0.02, t is 0.2 and the velocity moves a fifth of the way to dy / dt; from 0.1 s
        // up it takes the new value whole.
        velocity_ += (dy / dt - velocity_) * t;
    }
}

void ScrollRect::OnEndDrag() {
    dragging_ = false;
    // With inertia the velocity is left for LateUpdate to use.
    if (!inertia) velocity_ = 0.0f;
}

void ScrollRect::OnScroll(float notches) {
    if (dragging_ || !std::isfinite(notches)) return;
    velocity_ = 0.0f;
    // Positive notches move the content down, towards its top end.
    MoveContent(-notches * scrollSensitivity);
    Clamp();
}

void ScrollRect::LateUpdate() {
    if (!dragging_ && velocity_ != 0.0f) {
        float dt = World::Current().time().unscaledDeltaTime;
        // The rate is the share of speed left after one second, whatever the frame rate: with
        // 0.25, half remains after 0.5 s.
        velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        // The power never quite reaches zero, so below one unit per second the glide is ended.
        if (!std::isfinite(velocity_) || std::fabs(velocity_) < 1.0f) velocity_ = 0.0f;
        MoveContent(velocity_ * dt);
    }
    // Runs without a glide too, so content that was resized or moved elsewhere is brought back
    // into range.
    if (Clamp()) velocity_ = 0.0f;  // hit an end
}

void ScrollRect::Awake() {
    UiPaths::Rebind(content, contentPath_, transform());
    UiPaths::Rebind(viewport, viewportPath_, transform());
}

// Disabling in mid-drag drops the drag, so enabling again starts at rest.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
}

std::unique_ptr<Component> ScrollRect::Clone() const {
    auto copy = std::make_unique<ScrollRect>(*this);
    // Stored as paths from this object, which the clone's Awake resolves against its own
    // transform.
    copy->contentPath_ = UiPaths::PathOf(transform(), content);
    copy->viewportPath_ = UiPaths::PathOf(transform(), viewport);
    copy->velocity_ = 0.0f;
    copy->dragging_ = false;
    return copy;
}

}  // namespace Engine
