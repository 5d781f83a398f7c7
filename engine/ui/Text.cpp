/*
 * Draws a label in its rectangle: DrawUi takes the font size from FittedFontSize, then converts
 * size, anchor point and rotation from canvas units to backend pixels.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/TextStyle.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

float Text::FittedFontSize(RenderBackend& backend) const {
    if (!bestFit || text.empty() || fontSize <= 0.0f) return fontSize;
    Vec2 box = rectTransform().size();
    Vec2 measured = backend.MeasureText(text, fontSize, bold);
    float scale = 1.0f;
    // Each side that overflows lowers the scale and the tighter one wins: text 200 x 50 in a 100 x
    // 40 box gives min(0.5, 0.8) = 0.5, so size 40 becomes 20.
    if (measured.x > box.x && measured.x > 0.0f) scale = std::min(scale, box.x / measured.x);
    if (measured.y > box.y && measured.y > 0.0f) scale = std::min(scale, box.y / measured.y);
    // The floor is capped at fontSize, so a larger minFontSize cannot enlarge the text.
    return std::max(std::min(minFontSize, fontSize), fontSize * scale);
}

void Text::DrawUi(const UiDrawContext& context) {
    if (text.empty()) return;
    Color tint = DrawColor(context.alpha);
    if (tint.a <= 0.0f) return;
    Rect r = rectTransform().rect();
    const Affine2& m = context.toPixels;
    // Text is measured in backend pixels, so fitting is done there too.
    float pixelsPerUnit = m.ApplyVector({0.0f, 1.0f}).Length();
    TextStyle style;
    style.size = FittedFontSize(context.backend) * pixelsPerUnit;
    // The negated test also catches NaN, which fails every ordered comparison.
    if (!(style.size >= 0.5f) || !std::isfinite(style.size)) return;  // too small to read, or bad data
    style.color = tint;
    style.bold = bold;
    float fx = HorizontalFraction(alignment), fy = VerticalFraction(alignment);
    style.align = fx < 0.25f ? TextAlign::Left : fx > 0.75f ? TextAlign::Right : TextAlign::Center;
    style.vertical = fy < 0.25f ? TextVerticalAlign::Bottom : fy > 0.75f ? TextVerticalAlign::Top : TextVerticalAlign::Middle;
    Vec2 right = m.ApplyVector({1.0f, 0.0f});
    // Backend y points down: an angle counter-clockwise on screen is atan2(-y, x).
    style.rotation = std::atan2(-right.y, right.x) * 180.0f / std::numbers::pi_v<float>;
    // The point at the same fractions as the alignment: UpperRight has 1 and 1, the top right
    // corner.
    Vec2 anchor{r.xMin() + r.width * fx, r.yMin() + r.height * fy};
    context.backend.DrawText(text, m.Apply(anchor), style);
}

}  // namespace Engine
