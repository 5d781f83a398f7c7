#pragma once

#include <memory>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/core/EnumNames.h"

namespace Engine {

// A UI picture: a sprite (vector shapes or a texture) stretched over the
// object's rectangle, or a plain rectangle of its colour without one,
// tinted by the colour (its alpha fades it). Filled images show only part
// of the picture, as progress bars and round timers do.
class Image final : public Graphic {
public:
    // Numbers as templates store them.
    enum class Type { Simple = 0, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 where the sweep starts: 0 bottom, 1 right, 2 top, 3 left.

    // Canvas units per sprite unit at native size: a texture sprite of 100
    // texels per unit shows each texel as one canvas unit.
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;  // [0, 1], clamped when drawn
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite inside the rectangle without stretching it

    // The sprite's own size in canvas units; zero without a sprite.
    Vec2 NativeSize() const;
    // Sizes the rectangle to the sprite's native size (nothing without a sprite).
    void SetNativeSize();

    void DrawUi(const UiDrawContext& context) override;
    std::unique_ptr<Component> Clone() const override;

private:
    // Where the picture goes inside `rect` (local units).
    Rect PictureRect(const Rect& rect) const;
    // The picture as triangles in local units.
    void BuildPicture(const Rect& picture, Color tint, float pixelScale, Mesh& mesh) const;
    // The map from a vector sprite's units onto `picture`; none for an empty sprite.
    std::optional<Affine2> SpritePlace(const Rect& picture) const;
    // Appends `picture` cut to the fill amount.
    void AppendFilled(const Mesh& picture, const Rect& area, Mesh& out) const;

    Mesh fillScratch_;  // the whole picture of a filled image, before the cut
};

}  // namespace Engine

template <>
struct Engine::EnumNames<Engine::Image::Type> {
    static constexpr EnumName<Engine::Image::Type> values[] = {
        {Engine::Image::Type::Simple, "Simple"},
        {Engine::Image::Type::Filled, "Filled"},
    };
};

template <>
struct Engine::EnumNames<Engine::Image::FillMethod> {
    static constexpr EnumName<Engine::Image::FillMethod> values[] = {
        {Engine::Image::FillMethod::Horizontal, "Horizontal"},
        {Engine::Image::FillMethod::Vertical, "Vertical"},
        {Engine::Image::FillMethod::Radial360, "Radial360"},
    };
};
