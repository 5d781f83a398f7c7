#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/Shape.h"
#include "engine/render/Texture.h"

namespace Engine {

// A picture a SpriteRenderer shows: either vector shapes in local units
// (y up, drawn in list order) or a texture placed around a pivot. Sprites
// are shared, immutable assets; hold them by shared_ptr.
class Sprite final {
public:
    Sprite(std::vector<Shape> shapes, std::string name);
    // `pixelsPerUnit` texels make one world unit; `pivot` is the local origin,
    // as a fraction of the picture from its bottom-left corner.
    Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vec2 pivot, std::string name);

    static std::shared_ptr<const Sprite> FromShapes(std::vector<Shape> shapes, std::string name = {});
    static std::shared_ptr<const Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f,
                                                     Vec2 pivot = {0.5f, 0.5f}, std::string name = {});

    const std::string& name() const { return name_; }
    bool isVector() const { return texture_ == nullptr; }
    const std::vector<Shape>& shapes() const { return shapes_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The extent of the picture in local units.
    Rect bounds() const { return bounds_; }
    // Unique for the run: the key of backend caches, which a sprite made
    // later at the same address cannot take.
    uint64_t serial() const { return serial_; }

    // Vector sprites: the shapes as triangles in local units, cut finely
    // enough for `pixelScale` pixels per unit. Kept per power-of-two detail
    // level, so a sprite is tessellated once, not every frame.
    const Mesh& LocalMesh(float pixelScale) const;
    // Vector sprites: each shape as a sprite of its own, in list order, made
    // on first use. A backend that keeps pictures of small sprites draws a
    // large one through its parts, so its small shapes still get pictures.
    const std::vector<std::shared_ptr<const Sprite>>& Parts() const;

private:
    std::string name_;
    std::vector<Shape> shapes_;
    std::shared_ptr<Texture> texture_;
    Rect bounds_;
    uint64_t serial_;
    mutable std::map<int, Mesh> meshes_;
    mutable std::vector<std::shared_ptr<const Sprite>> parts_;
};

}  // namespace Engine
