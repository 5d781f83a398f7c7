#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiDrawContext.h"

namespace Engine {

class Canvas;
class GameObject;
class RectTransform;

// Base of everything a Canvas draws (images, texts). Graphics draw in
// hierarchy order, a parent before its children; they fill their
// RectTransform, which is added with them when missing.
class Graphic : public Component {
public:
    // Whether taps hit this graphic (and so stop at it, and go to the
    // button above it). A transparent graphic still catches taps.
    bool raycastTarget = true;

    const Color& color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    // A multiplier a Button's colour transition sets; kept apart from the
    // colour so fades and transitions do not undo each other.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    // color × state tint × `groupAlpha` (alpha only).
    Color DrawColor(float groupAlpha) const;
    // Sets `tint` as the state tint of every graphic on `root` and below it,
    // inactive ones too, so a whole panel can be shaded at once.
    static void SetStateTintBelow(const GameObject& root, Color tint);

    RectTransform& rectTransform() const;
    // The nearest canvas above (or on) this object; null when there is none.
    Canvas* canvas() const;

    // True when `local` (this object's local space) hits the graphic.
    virtual bool RaycastLocal(Vec2 local) const;
    virtual void DrawUi(const UiDrawContext& context) = 0;

    void Awake() override;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
};

}  // namespace Engine
