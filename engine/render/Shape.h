#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Rect.h"

namespace Engine {

// One filled primitive of a vector sprite, in the sprite's local units
// (y up). Build them with the named constructors.
struct Shape {
    enum class Kind { Polygon, Ellipse, RoundedRect, Stroke };

    Kind kind = Kind::Polygon;
    Color color = Color::White();
    std::vector<Vec2> points;  // Polygon: outline, either winding, may be concave; Stroke: the path
    Vec2 center;               // Ellipse
    Vec2 radii;                // Ellipse
    float rotation = 0.0f;     // Ellipse, degrees counter-clockwise
    Rect rect;                 // RoundedRect
    float cornerRadius = 0.0f; // RoundedRect
    float width = 0.0f;        // Stroke: line width, round caps and joins

    static Shape Polygon(std::vector<Vec2> outline, Color color) {
        Shape s;
        s.kind = Kind::Polygon;
        s.points = std::move(outline);
        s.color = color;
        return s;
    }
    static Shape Circle(Vec2 center, float radius, Color color) { return Ellipse(center, {radius, radius}, color); }
    static Shape Ellipse(Vec2 center, Vec2 radii, Color color, float rotationDegrees = 0.0f) {
        Shape s;
        s.kind = Kind::Ellipse;
        s.center = center;
        s.radii = radii;
        s.rotation = rotationDegrees;
        s.color = color;
        return s;
    }
    static Shape RoundedRect(Rect rect, float cornerRadius, Color color) {
        Shape s;
        s.kind = Kind::RoundedRect;
        s.rect = rect;
        s.cornerRadius = cornerRadius;
        s.color = color;
        return s;
    }
    static Shape Stroke(std::vector<Vec2> path, float width, Color color) {
        Shape s;
        s.kind = Kind::Stroke;
        s.points = std::move(path);
        s.width = width;
        s.color = color;
        return s;
    }
};

}  // namespace Engine
