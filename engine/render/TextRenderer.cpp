#include "engine/render/TextRenderer.h"

#include <cmath>
#include <numbers>

namespace Engine {

void TextRenderer::Draw(RenderContext& context) {
    if (text.empty() || color.a <= 0.0f) return;
    Affine2 m = LocalToPixels(context);
    Vec2 up = m.ApplyVector({0.0f, fontSize});
    Vec2 right = m.ApplyVector({1.0f, 0.0f});
    TextStyle style;
    style.size = up.Length();
    if (style.size < 0.5f) return;
    style.color = color;
    style.align = alignment;
    style.vertical = anchor;
    style.bold = bold;
    // Backend y points down: an angle counter-clockwise on screen is atan2(-y, x).
    style.rotation = std::atan2(-right.y, right.x) * 180.0f / std::numbers::pi_v<float>;
    context.backend().DrawText(text, m.Apply({0.0f, 0.0f}), style);
}

}  // namespace Engine
