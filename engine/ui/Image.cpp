/*
 * Draws a rectangle's picture as a plain quad, a textured quad or a vector sprite, whole or cut to
 * a fill amount. DrawUi drives it: PictureRect fits the picture into the rectangle, then a whole
 * vector sprite goes straight to the backend, while the rest is built as triangles, cut by
 * AppendFilled when filled, moved to pixels and handed over as a mesh. Geometry stays in the
 * rectangle's local units until that last move. The meshes are reused between draws, so DrawUi
 * clears them before building.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Mesh.h"
#include "engine/ui/MeshClipper.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Angles run counter-clockwise from +x with y up: 0 gives (1, 0) and 90 gives (0, 1).
Vec2 Direction(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), std::sin(r)};
}
// Points counter-clockwise of the ray from `center` along `d` (cross(d, p - c) >= 0).
HalfPlane LeftOf(Vec2 center, Vec2 d) {
    // A HalfPlane keeps dot(n, p) <= offset, so n must point away from the kept side. For d = (1,
    // 0), n is (0, -1), which keeps y >= center.y.
    Vec2 n{d.y, -d.x};
    return {n, Vec2::Dot(n, center)};
}
HalfPlane RightOf(Vec2 center, Vec2 d) {
    Vec2 n{-d.y, d.x};
    return {n, Vec2::Dot(n, center)};
}
}  // namespace

// Sprite bounds are in sprite units, so a 2 × 1 sprite gives 200 × 100 canvas units.
Vec2 Image::NativeSize() const {
    if (!sprite) return {};
    return sprite->bounds().size() * kReferencePixelsPerUnit;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    rectTransform().SetSize(NativeSize());
}

Rect Image::PictureRect(const Rect& rect) const {
    if (!preserveAspect || !sprite) return rect;
    Vec2 native = sprite->bounds().size();
    // Keeps the divisions below away from zero; a sprite without area takes the whole rectangle.
    if (native.x <= 0.0f || native.y <= 0.0f) return rect;
    // The smaller ratio fits both sides. A 2 × 1 sprite in a 100 × 100 rectangle gets min(50, 100)
    // = 50, so it is 100 × 50, centred with 25 free above and below.
    float scale = std::min(rect.width / native.x, rect.height / native.y);
    Vec2 size = native * scale;
    Vec2 c = rect.center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

void Image::BuildPicture(const Rect& pic, Color tint, float pixelScale, Mesh& mesh) const {
    // Texture v runs downward while y runs up: the top corners get v = 0 and the bottom ones v =
    // 1.
    auto quad = [&](Color c) {
        int a = mesh.AddVertex({pic.xMin(), pic.yMax()}, c, {0.0f, 0.0f});
        int b = mesh.AddVertex({pic.xMax(), pic.yMax()}, c, {1.0f, 0.0f});
        int d = mesh.AddVertex({pic.xMax(), pic.yMin()}, c, {1.0f, 1.0f});
        int e = mesh.AddVertex({pic.xMin(), pic.yMin()}, c, {0.0f, 1.0f});
        mesh.AddTriangle(a, b, d);
        mesh.AddTriangle(a, d, e);
    };
    if (!sprite || !sprite->isVector()) {
        quad(tint);
        return;
    }
    // The scale passed to LocalMesh below is pixels per sprite unit: pixels per local unit times
    // local units per sprite unit.
    const std::optional<Affine2> place = SpritePlace(pic);
    if (!place) return;
    mesh.Append(sprite->LocalMesh(pixelScale * place->MeanScale()), *place, tint);
}

// Dereferences the sprite, so callers check it first. The product applies right to left: the
// bounds' corner moves to the origin, the size is stretched, then the result moves to the
// picture's corner. For bounds from (-1, -1) sized 2 × 2 and a 100 × 100 picture at (0, 0), sprite
// point (0, 0) becomes (1, 1), then (50, 50).
std::optional<Affine2> Image::SpritePlace(const Rect& pic) const {
    Rect b = sprite->bounds();
    if (b.width <= 0.0f || b.height <= 0.0f) return std::nullopt;
    Vec2 stretch{pic.width / b.width, pic.height / b.height};
    return Affine2::Translation({pic.xMin(), pic.yMin()}) * Affine2::Scale(stretch) *
           Affine2::Translation({-b.xMin(), -b.yMin()});
}

void Image::AppendFilled(const Mesh& picture, const Rect& area, Mesh& out) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        // The picture's vertices already carry the tint, so white here avoids applying it twice.
        out.Append(picture, Affine2{}, Color::White());
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // With an area from x = 0 to 200 and amount 0.25, origin 1 keeps -x <= -150, the right
            // quarter; other values keep x <= 50, the left quarter.
            HalfPlane keep = fillOrigin == 1 ? HalfPlane{{-1.0f, 0.0f}, -(area.xMax() - amount * area.width)}
                                             : HalfPlane{{1.0f, 0.0f}, area.xMin() + amount * area.width};
            MeshClipper::Clip(picture, {&keep, 1}, out);
            return;
        }
        case FillMethod::Vertical: {
            HalfPlane keep = fillOrigin == 1 ? HalfPlane{{0.0f, -1.0f}, -(area.yMax() - amount * area.height)}
                                             : HalfPlane{{0.0f, 1.0f}, area.yMin() + amount * area.height};
            MeshClipper::Clip(picture, {&keep, 1}, out);
            return;
        }
        case FillMethod::Radial360:
            break;
    }
    // The sweep, as a counter-clockwise range of angles [start, start + sweep]
    // about the centre, cut in convex wedges of at most half a turn.
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // The clamp keeps an out-of-range origin from indexing past the table.
    const float origin = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = amount * 360.0f;
    // A clockwise sweep covers the angles below its origin. A quarter from the top gives 90 - 90 =
    // 0, so the range is 0 to 90, the upper right quarter.
    const float start = fillClockwise ? origin - sweep : origin;
    const Vec2 c = area.center();
    // Two half-planes can't describe more than half a turn. Amount 0.75 sweeps 270 degrees and is
    // cut as 180, then 90.
    for (float from = start, left = sweep; left > 0.0f; from += 180.0f, left -= 180.0f) {
        const float part = std::min(left, 180.0f);
        const HalfPlane wedge[2] = {LeftOf(c, Direction(from)), RightOf(c, Direction(from + part))};
        // A half turn is a single half-plane; both planes would be the same line.
        MeshClipper::Clip(picture, {wedge, part >= 180.0f ? 1u : 2u}, out);
    }
}

void Image::DrawUi(const UiDrawContext& context) {
    Rect r = rectTransform().rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    Color tint = DrawColor(context.alpha);
    if (tint.a <= 0.0f) return;
    Rect pic = PictureRect(r);
    if (sprite && sprite->isVector() && (type != Type::Filled || fillAmount >= 1.0f)) {
        // Whole: the backend may show it from a kept picture.
        if (const std::optional<Affine2> place = SpritePlace(pic)) {
            context.backend.DrawSprite(*sprite, context.toPixels * *place, tint);
        }
        return;
    }
    Mesh& mesh = context.scratch;
    mesh.Clear();
    // The uncut picture needs its own mesh, since the cut reads one mesh while appending to
    // another.
    if (type == Type::Filled) {
        fillScratch_.Clear();
        BuildPicture(pic, tint, context.toPixels.MeanScale(), fillScratch_);
        AppendFilled(fillScratch_, pic, mesh);
    } else {
        BuildPicture(pic, tint, context.toPixels.MeanScale(), mesh);
    }
    if (mesh.empty()) return;
    // Runs after the cut, whose limits are in local units; a rotated image is therefore filled
    // along its own axes.
    for (Vertex& v : mesh.vertices) v.position = context.toPixels.Apply(v.position);
    const Texture* texture = sprite && !sprite->isVector() ? sprite->texture().get() : nullptr;
    context.backend.FillMesh(mesh, texture);
}

std::unique_ptr<Component> Image::Clone() const { return CloneAs<Image>(); }

}  // namespace Engine
