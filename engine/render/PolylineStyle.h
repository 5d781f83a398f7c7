#pragma once

#include "engine/core/Color.h"

namespace Engine {

// How a polyline is stroked. Widths are in the units of its points; width
// and colour run linearly from start to end along the line's length.
struct PolylineStyle {
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool roundCaps = true;   // half discs past both ends
    bool roundJoins = true;  // arcs on the outside of each bend; else a bevel

    bool operator==(const PolylineStyle&) const = default;
};

}  // namespace Engine
