#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Bitmap.h"

namespace Engine {

// Pixels that renderers draw as textured triangles. The texture keeps its
// source image; each backend uploads it on first use and forgets its copy
// once the texture is gone (it watches the texture's life mark).
class Texture final : public Object {
public:
    explicit Texture(Bitmap image);
    static std::shared_ptr<Texture> FromBitmap(Bitmap image) { return std::make_shared<Texture>(std::move(image)); }

    const Bitmap& bitmap() const { return bitmap_; }
    int width() const { return bitmap_.width(); }
    int height() const { return bitmap_.height(); }
    // Unique for the run: the key of backend caches.
    uint64_t serial() const { return serial_; }

private:
    Bitmap bitmap_;
    uint64_t serial_;
};

}  // namespace Engine
