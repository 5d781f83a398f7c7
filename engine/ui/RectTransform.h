#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace Engine {

class Canvas;
class GameObject;

// The UI rectangle of an object, a component beside its Transform. Units are
// canvas units (reference pixels of the 1080 × 1920 layout), y up.
//
// Layout, as in the engine the game was written for: the parent's rectangle
// (zero when the parent has none) and the anchors give two anchor points;
// the rectangle's size is their span plus `sizeDelta`; its pivot sits at
// `anchoredPosition` from the point between the anchors weighted by the pivot.
//
// The Transform stays the one truth for placement: the object's local x, y
// is written from the anchored position, and a direct write to the
// Transform (a tween, SetPosition, a script) is read back as a new anchored
// position at the next sync. Scale and z rotation come from the Transform
// and apply about the pivot. Sibling order is the drawing order. The anchored
// position starts at zero: a Transform position set before the RectTransform
// first wakes is replaced.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle, from its bottom-left corner
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       // fraction of this rectangle, from its bottom-left corner
    Vec2 sizeDelta{100.0f, 100.0f};

    // The pivot's offset from the anchor reference point, canvas units.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // This rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Sets sizeDelta so that the size becomes `size` with the current anchors.
    void SetSize(Vec2 size);
    // Full stretch over the parent: anchors (0, 0)–(1, 1), no size delta.
    void Stretch();

    // The parent's rectangle in the parent's local space; empty without one.
    Rect ParentRect() const;
    RectTransform* parentRect() const;

    // Places the Transform after a change of the parent's size or of the
    // anchors, and adopts direct Transform moves; cheap, called by layout passes.
    void Sync();
    // Syncs the chain of rectangles from the top down to this one.
    void SyncChain();

    // Local space to screen pixels (bottom-left origin), through the canvas
    // this object is drawn on; without a canvas world units are taken as pixels.
    Affine2 LocalToScreen() const;
    // The rectangle's corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vec2 (&corners)[4]) const;
    // The corners in world units, in the same order.
    void GetWorldCorners(Vec3 (&corners)[4]) const;
    // Axis-aligned bounds of the corners, screen pixels.
    Rect ScreenRect() const;
    Vec2 ScreenCenter() const;
    // False when the map to the screen is degenerate (zero scale).
    bool ScreenPointToLocal(Vec2 screen, Vec2& local) const;

    // The RectTransform of `object`, added when missing.
    static RectTransform& Of(GameObject& object);
    // A new UI object under `parent`, with a RectTransform.
    static RectTransform& Create(std::string name, Transform* parent);

    void Awake() override;
    void OnEnable() override;
    std::unique_ptr<Component> Clone() const override;

private:
    // The point of the parent rectangle the anchored position is measured from.
    Vec2 AnchorReference() const;

    Vec2 anchored_{};
    std::optional<Vec2> written_;  // local x, y last written to the Transform
    Vec2 writtenRef_{};            // the anchor reference at that write
    bool synced_ = false;          // Sync has run: the component is attached and awake
};

}  // namespace Engine
