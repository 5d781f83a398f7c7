/*
 * Keeps a line's points and, on Draw, maps them to backend pixels, builds the stroke style in
 * pixels and hands a mesh to the backend. The mesh is kept with the pixels and style it was made
 * from, and cut again only when either differs, so a moved camera is noticed without any change
 * flag in the setters.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Tessellator.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on \"" + gameObject().name() + "\": position " + std::to_string(index) +
                   " outside 0.." + std::to_string(positionCount() - 1));
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
    ++positionWrites_;
}

// A bad index gives a zero position without a log entry, unlike SetPosition.
Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
    positionWrites_ += positions.size();
}

void LineRenderer::AddPosition(Vec3 position) {
    positions_.push_back(position);
    ++positionWrites_;
}

void LineRenderer::Draw(RenderContext& context) {
    if (positions_.empty()) return;
    Affine2 toPixels = useWorldSpace ? context.toPixels() : LocalToPixels(context);
    pixels_.clear();
    for (const Vec3& p : positions_) pixels_.push_back(toPixels.Apply({p.x, p.y}));
    // With startWidth 0.1, multiplier 1 and 100 pixels per unit, the stroke starts 10 pixels wide.
    float scale = widthMultiplier * context.pixelsPerUnit();
    PolylineStyle style{startWidth * scale, endWidth * scale, startColor, endColor, numCapVertices > 0,
                        numCornerVertices > 0};
    // The empty test covers the first draw, when there is no mesh to reuse.
    if (mesh_.empty() || style != meshStyle_ || pixels_ != meshPixels_) {
        mesh_.Clear();
        Tessellator::Polyline(mesh_, pixels_, style);
        meshPixels_ = pixels_;
        meshStyle_ = style;
    }
    context.backend().FillMesh(mesh_);
}

}  // namespace Engine
