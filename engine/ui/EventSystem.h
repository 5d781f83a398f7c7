#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/core/WorldSystem.h"

namespace Engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class ScrollRect;

// Taps on the UI. At the start of every frame, after Input, it lays out
// every canvas and turns the pointer into presses, clicks and drags: a
// button clicks when the finger goes down and comes up on it; a finger
// that moves past `dragThreshold` over a scroll view scrolls it instead.
//
// A tap goes to the topmost raycast target under it, in drawing order
// (canvas order, then hierarchy order), and from there to the nearest
// button or scroll view above that target. Inactive objects, disabled
// graphics, points outside masks and subtrees of canvas groups that do not
// block raycasts are passed through; anything else (a full-screen
// transparent blocker too) stops the tap.
//
// Screen points are pixels with the origin at the bottom left, as Input gives them.
class EventSystem final : public WorldSystem {
public:
    float dragThreshold = 10.0f;  // screen pixels

    EventSystem();

    // The topmost raycast target at `screen`, or null.
    Graphic* Raycast(Vec2 screen) const;
    // Every target at `screen`, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screen) const;
    // Whether the pointer (the touch, else the mouse) is over a raycast target:
    // level input ignores such touches.
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(Vec2 screen) const;

    // The canvases that draw themselves, in drawing order.
    std::vector<Canvas*> SortedCanvases() const;
    // The topmost active UI object named `name` (on any canvas), or null.
    GameObject* FindUiObject(std::string_view name) const;
    // The screen centre of the named object's rectangle.
    std::optional<Vec2> ScreenCenterOf(std::string_view name) const;
    // Taps the centre of the named object at once, as a finger would: the
    // button that the tap reaches clicks (if anything covers the object,
    // that gets the tap). Returns the button clicked, or null.
    Button* ClickByName(std::string_view name);

    // The button being pressed now, if any.
    Button* pressedButton() const { return pressed_.Get(); }

    void BeginFrame(World& world) override;

private:
    void LayoutAll() const;
    void OnPress(Vec2 screen);
    void OnMove(Vec2 screen);
    void OnRelease(Vec2 screen, bool canceled);
    static Button* ButtonAbove(const Graphic* hit);
    static ScrollRect* ScrollAbove(const Graphic* hit);

    Weak<Button> pressed_;
    Weak<ScrollRect> dragTarget_;
    bool dragging_ = false;
    Vec2 pressPosition_;
};

}  // namespace Engine
