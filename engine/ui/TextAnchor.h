#pragma once

#include "engine/core/EnumNames.h"

namespace Engine {

// Where content sits in a rectangle; numbers as templates store them.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// Out-of-range numbers (from bad data) read as UpperLeft.
constexpr int AnchorIndex(TextAnchor a) {
    int i = static_cast<int>(a);
    return i >= 0 && i <= 8 ? i : 0;
}
// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalFraction(TextAnchor a) { return static_cast<float>(AnchorIndex(a) % 3) * 0.5f; }
// 0 bottom, 0.5 middle, 1 top.
constexpr float VerticalFraction(TextAnchor a) { return 1.0f - static_cast<float>(AnchorIndex(a) / 3) * 0.5f; }

}  // namespace Engine

template <>
struct Engine::EnumNames<Engine::TextAnchor> {
    static constexpr EnumName<Engine::TextAnchor> values[] = {
        {Engine::TextAnchor::UpperLeft, "UpperLeft"},
        {Engine::TextAnchor::UpperCenter, "UpperCenter"},
        {Engine::TextAnchor::UpperRight, "UpperRight"},
        {Engine::TextAnchor::MiddleLeft, "MiddleLeft"},
        {Engine::TextAnchor::MiddleCenter, "MiddleCenter"},
        {Engine::TextAnchor::MiddleRight, "MiddleRight"},
        {Engine::TextAnchor::LowerLeft, "LowerLeft"},
        {Engine::TextAnchor::LowerCenter, "LowerCenter"},
        {Engine::TextAnchor::LowerRight, "LowerRight"},
    };
};
