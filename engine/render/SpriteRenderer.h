#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/core/EnumNames.h"

namespace Engine {

enum class SpriteDrawMode { Simple, Tiled };

// Shows a sprite at its object, tinted by `color` (multiplied into every
// shape or texel; its alpha fades the whole picture).
class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;  // mirrors about the local y axis
    bool flipY = false;
    // Tiled: the sprite repeats a whole number of times along each axis (the
    // nearest count, at least one; none when `size` is zero on an axis),
    // stretched slightly so the tiles fill `size` (local units) centred on the object.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1.0f, 1.0f};

    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<const Sprite> s, Color tint = Color::White())
        : sprite(std::move(s)), color(tint) {}

    void Draw(RenderContext& context) override;
    std::unique_ptr<Component> Clone() const override { return CloneAs<SpriteRenderer>(); }

private:
    void DrawTexture(RenderContext& context, const Affine2& toPixels) const;
};

}  // namespace Engine

template <>
struct Engine::EnumNames<Engine::SpriteDrawMode> {
    static constexpr EnumName<Engine::SpriteDrawMode> values[] = {
        {Engine::SpriteDrawMode::Simple, "Simple"},
        {Engine::SpriteDrawMode::Tiled, "Tiled"},
    };
};
