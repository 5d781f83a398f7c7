/*
 * Builds sprites from shapes or a texture, fixing their bounds and serial at construction.
 * Triangles and per-shape parts are made on first request and kept in mutable members, which is
 * how a const sprite can fill them. Shapes must not change afterwards, because neither cache is
 * ever rebuilt.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/Tessellator.h"

namespace Engine {

namespace {
struct Extent {
    float x0 = std::numeric_limits<float>::max(), y0 = std::numeric_limits<float>::max();
    float x1 = std::numeric_limits<float>::lowest(), y1 = std::numeric_limits<float>::lowest();
    void Add(Vec2 p, float pad = 0.0f) {
        x0 = std::min(x0, p.x - pad);
        y0 = std::min(y0, p.y - pad);
        x1 = std::max(x1, p.x + pad);
        y1 = std::max(y1, p.y + pad);
    }
    // With no point added x0 is still above x1, and the subtraction would overflow.
    Rect ToRect() const { return x0 > x1 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0}; }
};

Rect ShapeBounds(const std::vector<Shape>& shapes) {
    Extent e;
    for (const Shape& s : shapes) {
        switch (s.kind) {
        case Shape::Kind::Polygon:
            for (Vec2 p : s.points) e.Add(p);
            break;
        case Shape::Kind::Stroke:
            for (Vec2 p : s.points) e.Add(p, s.width * 0.5f);
            break;
        case Shape::Kind::Ellipse: {
            float r = s.rotation * std::numbers::pi_v<float> / 180.0f;
            float c = std::cos(r), sn = std::sin(r);
            // Half extents of the turned ellipse: radii 2 and 1 at 90 degrees give hx = 1, hy = 2.
            float hx = std::hypot(s.radii.x * c, s.radii.y * sn);
            float hy = std::hypot(s.radii.x * sn, s.radii.y * c);
            e.Add(s.center + Vec2{hx, hy});
            e.Add(s.center - Vec2{hx, hy});
            break;
        }
        case Shape::Kind::RoundedRect:
            e.Add({s.rect.xMin(), s.rect.yMin()});
            e.Add({s.rect.xMax(), s.rect.yMax()});
            break;
        }
    }
    return e.ToRect();
}

std::atomic<uint64_t> gNextSpriteSerial{1};
}  // namespace

// The bounds are computed from shapes_ after the move, so shapes_ must stay declared before
// bounds_.
Sprite::Sprite(std::vector<Shape> shapes, std::string name)
    : name_(std::move(name)),
      shapes_(std::move(shapes)),
      bounds_(ShapeBounds(shapes_)),
      serial_(gNextSpriteSerial.fetch_add(1)) {}

Sprite::Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot, std::string name)
    : name_(std::move(name)), texture_(std::move(texture)), serial_(gNextSpriteSerial.fetch_add(1)) {
    if (!texture_) return;
    float ppu = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    float w = static_cast<float>(texture_->width()) / ppu;
    float h = static_cast<float>(texture_->height()) / ppu;
    // A 200 by 100 texture at 100 pixels per unit with pivot 0.5, 0.5 spans -1 to 1 and -0.5 to
    // 0.5.
    bounds_ = {-pivot.x * w, -pivot.y * h, w, h};
}

std::shared_ptr<const Sprite> Sprite::FromShapes(std::vector<Shape> shapes, std::string name) {
    return std::make_shared<const Sprite>(std::move(shapes), std::move(name));
}

std::shared_ptr<const Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot,
                                                  std::string name) {
    return std::make_shared<const Sprite>(std::move(texture), pixelsPerUnit, pivot, std::move(name));
}

const Mesh& Sprite::LocalMesh(float pixelScale) const {
    // Round the detail up to a power of two: at most twice as fine as needed.
    int level = static_cast<int>(std::ceil(std::log2(std::max(pixelScale, 1e-3f))));
    // A scale of 100 gives level 7, detail 128. Scales above 16384 share level 14 and get no
    // finer.
    level = std::clamp(level, -8, 14);
    // Map nodes never move, so meshes returned earlier stay valid when another level is added.
    auto [it, inserted] = meshes_.try_emplace(level);
    if (inserted) {
        float detail = std::ldexp(1.0f, level);
        for (const Shape& s : shapes_) {
            // Blended at zero alpha a shape changes no pixel; it still counts for the bounds.
            if (s.color.a > 0.0f) Tessellator::AddShape(it->second, s, detail);
        }
    }
    return it->second;
}

const std::vector<std::shared_ptr<const Sprite>>& Sprite::Parts() const {
    // Empty means not built yet; a texture sprite has no shapes and stays empty. Each part takes
    // its own serial, so backends cache it separately.
    if (parts_.empty()) {
        parts_.reserve(shapes_.size());
        for (const Shape& shape : shapes_) parts_.push_back(FromShapes({shape}, name_));
    }
    return parts_;
}

}  // namespace Engine
