/*
 * Shared behaviour of graphics: colour mixing, canvas lookup and a hit test against the whole
 * rectangle, which subclasses may replace.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Alpha 0.8 with a tint alpha of 0.5 in a group at 0.5 draws at 0.2; the group leaves red, green
// and blue alone.
Color Graphic::DrawColor(float groupAlpha) const {
    return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
            color_.a * stateTint_.a * groupAlpha};
}

void Graphic::SetStateTintBelow(const GameObject& root, Color tint) {
    for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true)) graphic->SetStateTint(tint);
}

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::RaycastLocal(Vec2 local) const { return rectTransform().rect().Contains(local); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

}  // namespace Engine
