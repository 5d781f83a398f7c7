#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Tile count along one axis: the nearest whole number, at least one, none for no size.
int TileCount(float size, float tile) {
    if (size <= 0.0f || tile <= 0.0f) return 0;
    return std::max(1, static_cast<int>(std::lround(size / tile)));
}

// Calls `each` with the map from the sprite's own space to each tile's place
// in the object's space. No list: a tiled sprite is drawn every frame.
template <class Each>
void ForEachTile(const Rect& bounds, Vec2 size, Each each) {
    int nx = TileCount(size.x, bounds.width);
    int ny = TileCount(size.y, bounds.height);
    if (nx == 0 || ny == 0) return;
    Vec2 cell{size.x / static_cast<float>(nx), size.y / static_cast<float>(ny)};
    Vec2 stretch{cell.x / bounds.width, cell.y / bounds.height};
    Affine2 tile = Affine2::Scale(stretch) * Affine2::Translation(-bounds.center());
    for (int iy = 0; iy < ny; ++iy) {
        for (int ix = 0; ix < nx; ++ix) {
            Vec2 c{-size.x * 0.5f + cell.x * (static_cast<float>(ix) + 0.5f),
                   -size.y * 0.5f + cell.y * (static_cast<float>(iy) + 0.5f)};
            each(Affine2::Translation(c) * tile);
        }
    }
}

}  // namespace

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite || color.a <= 0.0f) return;
    Affine2 toPixels = LocalToPixels(context) * Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    if (!sprite->isVector()) {
        DrawTexture(context, toPixels);
        return;
    }
    if (drawMode == SpriteDrawMode::Simple) {
        context.backend().DrawSprite(*sprite, toPixels, color);
        return;
    }
    ForEachTile(sprite->bounds(), size,
                [&](const Affine2& place) { context.backend().DrawSprite(*sprite, toPixels * place, color); });
}

void SpriteRenderer::DrawTexture(RenderContext& context, const Affine2& toPixels) const {
    const Texture* texture = sprite->texture().get();
    Rect b = sprite->bounds();
    auto quad = [&](const Affine2& m) {
        const Vec2 corners[4] = {m.Apply({b.xMin(), b.yMax()}), m.Apply({b.xMax(), b.yMax()}),
                                 m.Apply({b.xMax(), b.yMin()}), m.Apply({b.xMin(), b.yMin()})};
        context.backend().DrawTexture(*texture, corners, color);
    };
    if (drawMode == SpriteDrawMode::Simple) {
        quad(toPixels);
        return;
    }
    ForEachTile(b, size, [&](const Affine2& place) { quad(toPixels * place); });
}

}  // namespace Engine
