#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"

namespace Engine {

class RectTransform;

// A vertical scroll view: the content rectangle moves up and down inside
// the viewport, dragged by the finger or turned by the mouse wheel, gliding
// on after a flick, and held so it never leaves a gap at either end. Put a RectMask2D on the viewport
// to clip the content to it.
class ScrollRect final : public Component {
public:
    Weak<RectTransform> content;
    Weak<RectTransform> viewport;  // none: this object's rectangle
    bool inertia = true;
    // The share of the glide speed kept after one second.
    float decelerationRate = 0.135f;
    // Viewport units the content moves per notch of the mouse wheel.
    float scrollSensitivity = 120.0f;

    // 1 shows the top of the content, 0 its bottom. A content no taller than
    // the viewport is held at the top and reads 1.
    float verticalNormalizedPosition() const;
    // Clamped to [0, 1].
    void SetVerticalNormalizedPosition(float value);
    float velocity() const { return velocity_; }  // viewport units per second, up positive
    void StopMovement() { velocity_ = 0.0f; }
    bool isDragging() const { return dragging_; }

    // The EventSystem's drag, in screen pixels.
    void OnBeginDrag(Vec2 screen);
    void OnDrag(Vec2 screen);
    void OnEndDrag();
    // The wheel turned `notches` away from the player: the content moves down,
    // showing more of its top, as a drag downwards would. Ignored while dragged.
    void OnScroll(float notches);

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    std::unique_ptr<Component> Clone() const override;

private:
    RectTransform* viewRect() const;
    // The content's and the viewport's rectangles in the viewport's local space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    // Moves the content up by `dy` viewport units.
    void MoveContent(float dy);
    // Pulls the content back inside; true when it had to.
    bool Clamp();
    std::optional<float> PointerY(Vec2 screen) const;

    float velocity_ = 0.0f;
    bool dragging_ = false;
    float lastPointerY_ = 0.0f;
    std::optional<std::string> contentPath_, viewportPath_;  // for clones, see UiPaths
};

}  // namespace Engine
