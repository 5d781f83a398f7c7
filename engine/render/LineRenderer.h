#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec3.h"
#include "engine/render/Mesh.h"
#include "engine/render/PolylineStyle.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Draws a polyline through its positions. Width (world units, never scaled
// by the transform) and colour run from start to end along the length.
class LineRenderer final : public Renderer {
public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    // Any value above zero rounds the caps (ends) or corners (bends).
    int numCapVertices = 0;
    int numCornerVertices = 0;
    // False: positions are in the object's local space.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New positions are zero; a negative count clears the line.
    void SetPositionCount(int count);
    // An index outside [0, positionCount) is reported and ignored.
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    // Replaces every position; the count becomes the span's size.
    void SetPositions(std::span<const Vec3> positions);
    // One more position at the end, without touching the others: a line that
    // grows point by point stays linear in its length.
    void AddPosition(Vec3 position);
    const std::vector<Vec3>& positions() const { return positions_; }
    // Positions stored since the renderer was made, each copy counted: shows
    // whether a growing line is copied whole per point.
    size_t positionWrites() const { return positionWrites_; }

    void Draw(RenderContext& context) override;
    std::unique_ptr<Component> Clone() const override { return CloneAs<LineRenderer>(); }

private:
    std::vector<Vec3> positions_;
    std::vector<Vec2> pixels_;  // scratch of Draw, kept to reuse its storage
    // The last tessellation and what it was made from: a line that stays put
    // on screen is not cut into triangles again.
    std::vector<Vec2> meshPixels_;
    PolylineStyle meshStyle_;
    Mesh mesh_;
    size_t positionWrites_ = 0;
};

}  // namespace Engine
