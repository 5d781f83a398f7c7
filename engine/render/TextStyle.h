#pragma once

#include "engine/core/Color.h"

namespace Engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// How a text is drawn. The anchor point handed with it is placed according
// to the two alignments (Center + Middle: the anchor is the text's centre).
struct TextStyle {
    float size = 48.0f;  // font size in pixels (the em height)
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVerticalAlign vertical = TextVerticalAlign::Middle;
    bool bold = false;
    float rotation = 0.0f;  // degrees, counter-clockwise on screen, about the anchor

    bool operator==(const TextStyle&) const = default;
};

}  // namespace Engine
