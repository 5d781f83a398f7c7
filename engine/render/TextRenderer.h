#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextStyle.h"

namespace Engine {

// A text in the scene, placed at its object. The object's scale and z
// rotation apply; the alignments say where the object's origin sits on the text.
class TextRenderer final : public Renderer {
public:
    std::string text;
    float fontSize = 1.0f;  // em height in world units
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign anchor = TextVerticalAlign::Middle;
    bool bold = false;

    TextRenderer() = default;
    TextRenderer(std::string t, float size, Color c) : text(std::move(t)), fontSize(size), color(c) {}

    void Draw(RenderContext& context) override;
    std::unique_ptr<Component> Clone() const override { return CloneAs<TextRenderer>(); }
};

}  // namespace Engine
