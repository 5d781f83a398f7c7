/*
 * Turns the first touch into presses, clicks and drags, and finds which UI object lies under a
 * point. Hit tests lay out the canvases and then repeat the walk that draws them, so what is hit
 * follows what is seen. A press may arm both a button and a scroll view; a long enough move drops
 * the button and starts a drag, and the release ends whichever is left. The four private fields
 * hold this gesture between frames, and OnRelease clears the button, the scroll view and the drag
 * flag.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

EventSystem::EventSystem() {
    // Systems run their BeginFrame in creation order: Input must turn this
    // frame's pointer into state before taps are read from it.
    if (World::HasCurrent()) World::Current().System<Input>();
}

std::vector<Canvas*> EventSystem::SortedCanvases() const {
    std::vector<Canvas*> canvases;
    if (!World::HasCurrent()) return canvases;
    World& world = World::Current();
    for (Renderer* r : world.System<RenderSystem>().SortedScreenRenderers(world)) {
        // Keeps only canvases that start a walk of their own. A nested one drawn by its parent
        // would otherwise have its objects visited twice.
        if (auto* canvas = dynamic_cast<Canvas*>(r); canvas && canvas->drawsItself()) canvases.push_back(canvas);
    }
    return canvases;
}

void EventSystem::LayoutAll() const {
    for (Canvas* canvas : SortedCanvases()) canvas->UpdateLayout();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) const {
    LayoutAll();
    std::vector<Graphic*> hits;
    for (Canvas* canvas : SortedCanvases()) {
        canvas->ForEachDrawn([&](const Canvas::Visit& v) {
            // This return skips only the one object. The walk still goes on to its children, where
            // a group that ignores its parents can take taps again.
            if (!v.group.blocksRaycasts || (v.clip && !v.clip->Contains(screen))) return;
            if (std::fabs(v.localToScreen.Determinant()) < 1e-12f) return;  // scaled to nothing
            // The point is brought into the object's local space, so rotated and scaled graphics
            // are tested against their plain rectangles.
            Vec2 local = v.localToScreen.Inverse().Apply(screen);
            for (Graphic* g : v.object.GetComponents<Graphic>()) {
                if (g->raycastTarget && g->isActiveAndEnabled() && g->RaycastLocal(local)) hits.push_back(g);
            }
        });
    }
    std::reverse(hits.begin(), hits.end());  // drawn last is on top
    return hits;
}

Graphic* EventSystem::Raycast(Vec2 screen) const {
    std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUI(Vec2 screen) const { return Raycast(screen) != nullptr; }

bool EventSystem::IsPointerOverUI() const {
    if (!World::HasCurrent()) return false;
    Input& input = World::Current().System<Input>();
    Vec2 at = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition().xy();
    return IsPointerOverUI(at);
}

GameObject* EventSystem::FindUiObject(std::string_view name) const {
    LayoutAll();
    GameObject* found = nullptr;
    for (Canvas* canvas : SortedCanvases()) {
        canvas->ForEachDrawn([&](const Canvas::Visit& v) {
            // The walk visits objects without graphics too, so an empty container can be found by
            // name.
            if (v.object.name() == name) found = &v.object;  // the last drawn is the one on top
        });
    }
    return found;
}

std::optional<Vec2> EventSystem::ScreenCenterOf(std::string_view name) const {
    GameObject* object = FindUiObject(name);
    if (!object) return std::nullopt;
    // The lookup has just laid out every canvas, so the centre is up to date.
    return RectTransform::Of(*object).ScreenCenter();
}

Button* EventSystem::ClickByName(std::string_view name) {
    std::optional<Vec2> center = ScreenCenterOf(name);
    if (!center) {
        Log::Error("no active UI object named \"" + std::string(name) + "\" to tap");
        return nullptr;
    }
    // The tap goes through a real hit test, so the button clicked can belong to an ancestor of the
    // named object or to something covering it. The fields of a gesture in progress are left
    // alone.
    Button* button = ButtonAbove(Raycast(*center));
    return button && button->Click() ? button : nullptr;
}

// Climbs from the hit object itself to the root. A disabled button is passed over and the climb
// goes on; one that is enabled but not interactable ends it. A null hit gives null.
Button* EventSystem::ButtonAbove(const Graphic* hit) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (Button* b : t->gameObject().GetComponents<Button>()) {
            if (b->isActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

// The same climb as ButtonAbove, made separately, so one hit can yield a button inside a scroll
// view and the view as well.
ScrollRect* EventSystem::ScrollAbove(const Graphic* hit) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (ScrollRect* s : t->gameObject().GetComponents<ScrollRect>()) {
            if (s->isActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

void EventSystem::OnPress(Vec2 screen) {
    Graphic* hit = Raycast(screen);
    Button* button = ButtonAbove(hit);
    // A button that is not interactable is not held, yet a drag that starts on it can still scroll
    // the view.
    pressed_ = button && button->IsInteractable() ? button : nullptr;
    if (Button* b = pressed_.Get()) b->SetPressed(true);
    dragTarget_ = ScrollAbove(hit);
    dragging_ = false;
    pressPosition_ = screen;
}

void EventSystem::OnMove(Vec2 screen) {
    ScrollRect* scroll = dragTarget_.Get();
    if (!scroll) return;
    // Measured from the press, not from the last move. With a threshold of 10, a press at (100,
    // 100) turns into a drag at (106, 108), exactly 10 pixels away.
    if (!dragging_ && Vec2::Distance(screen, pressPosition_) >= dragThreshold) {
        // The finger scrolls: whatever it pressed no longer clicks.
        dragging_ = true;
        if (Button* b = pressed_.Get()) b->SetPressed(false);
        pressed_.Reset();
        // This move only opens the drag at the current point; OnDrag follows from the next move
        // on.
        scroll->OnBeginDrag(screen);
        return;
    }
    if (dragging_) scroll->OnDrag(screen);
}

void EventSystem::OnRelease(Vec2 screen, bool canceled) {
    if (dragging_) {
        if (ScrollRect* scroll = dragTarget_.Get()) scroll->OnEndDrag();
    } else if (Button* pressed = pressed_.Get()) {
        pressed->SetPressed(false);
        // Buttons are compared, not graphics, so the finger may come up on another graphic of the
        // same button. A release elsewhere, or a canceled touch, only lets go.
        if (!canceled && ButtonAbove(Raycast(screen)) == pressed) pressed->Click();
    }
    pressed_.Reset();
    dragTarget_.Reset();
    dragging_ = false;
}

void EventSystem::BeginFrame(World& world) {
    LayoutAll();
    Input& input = world.System<Input>();
    // The wheel turns the scroll view under the mouse, whatever covers it short of a blocker.
    if (const float notches = input.scrollDelta(); notches != 0.0f) {
        // A blocker in front takes the hit, and the climb from it then finds no view unless the
        // blocker lies inside one.
        if (ScrollRect* scroll = ScrollAbove(Raycast(input.mousePosition().xy()))) scroll->OnScroll(notches);
    }
    if (input.touchCount() == 0) {
        // A finger that vanished without an end (a world reset) lets go of what it held.
        if (pressed_ || dragTarget_) OnRelease(pressPosition_, true);
        return;
    }
    // Only the first touch drives the UI; further fingers are ignored here.
    Touch touch = input.GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            OnPress(touch.position);
            break;
        case TouchPhase::Moved:
            OnMove(touch.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            OnRelease(touch.position, false);
            break;
        case TouchPhase::Canceled:
            OnRelease(touch.position, true);
            break;
    }
}

}  // namespace Engine
