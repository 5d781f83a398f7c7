/*
 * Builds tweens over UI values by handing the tween library a getter, a setter, the end value, the
 * duration and the component as target. The lambdas hold a raw pointer to that component, so they
 * may run only while it lives, and naming the same pointer as target ties the two lifetimes
 * together.
 */
#include "engine/ui/UiTween.h"

#include "engine/tween/Tw.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::Tw {

Tween AnchorPos(RectTransform& rect, Vec2 to, float seconds) {
    RectTransform* r = &rect;
    return To([r] { return r->anchoredPosition(); }, [r](Vec2 v) { r->SetAnchoredPosition(v); }, to, seconds, r);
}

Tween AnchorPosX(RectTransform& rect, float x, float seconds) {
    RectTransform* r = &rect;
    // The setter reads y afresh at each step, so an x tween and a y tween can share one rect: with
    // y at 40, a step to x = 10 writes {10, 40}.
    return To([r] { return r->anchoredPosition().x; },
              [r](float v) { r->SetAnchoredPosition({v, r->anchoredPosition().y}); }, x, seconds, r);
}

Tween AnchorPosY(RectTransform& rect, float y, float seconds) {
    RectTransform* r = &rect;
    return To([r] { return r->anchoredPosition().y; },
              [r](float v) { r->SetAnchoredPosition({r->anchoredPosition().x, v}); }, y, seconds, r);
}

Tween Fade(CanvasGroup& group, float toAlpha, float seconds) {
    CanvasGroup* g = &group;
    return To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, toAlpha, seconds, g);
}

Tween Fade(Graphic& graphic, float toAlpha, float seconds) {
    Graphic* g = &graphic;
    return FadeAlpha([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, toAlpha, seconds, g);
}

Tween VerticalNormalizedPos(ScrollRect& scroll, float to, float seconds) {
    ScrollRect* s = &scroll;
    return To([s] { return s->verticalNormalizedPosition(); }, [s](float v) { s->SetVerticalNormalizedPosition(v); },
              to, seconds, s);
}

}  // namespace Engine::Tw
