#pragma once

#include "engine/core/Vec2.h"
#include "engine/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class ScrollRect;

// Tweens of UI values, beside the transform tweens of Tw. Each takes the
// component it animates as its target: it dies with it, and
// Tw::KillTweensOf(component) stops it.
namespace Tw {

Tween AnchorPos(RectTransform& rect, Vec2 to, float seconds);
Tween AnchorPosX(RectTransform& rect, float x, float seconds);
Tween AnchorPosY(RectTransform& rect, float y, float seconds);
Tween Fade(CanvasGroup& group, float toAlpha, float seconds);
Tween Fade(Graphic& graphic, float toAlpha, float seconds);
Tween VerticalNormalizedPos(ScrollRect& scroll, float to, float seconds);

}  // namespace Tw
}  // namespace Engine
