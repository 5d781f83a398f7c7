/*
 * Turns a posed skeleton into plain outlines in skeleton units. `Make` builds a temporary skeleton
 * from cached data, gives it a skin, the setup pose and optionally one animation at a fixed time,
 * then hands it to `FromSkeleton`, which wraps the result of `Shapes`. `Shapes` walks the slots in
 * order and bakes bone placement and tint into each shape through `Mapped`, which leaves just
 * strokes and polygons.
 */
#include "engine/anim/SkeletonPicture.h"

#include <cmath>
#include <numbers>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonDataCache.h"

namespace Engine {

namespace {
constexpr int kEllipseSegments = 64;
constexpr int kCornerSegments = 10;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Curved shapes become outlines first, so any bone placement (rotated,
// squashed, mirrored) maps them exactly.
std::vector<Vec2> Outline(const Shape& s) {
    std::vector<Vec2> points;
    const float pi = std::numbers::pi_v<float>;
    if (s.kind == Shape::Kind::Ellipse) {
        float r = s.rotation * pi / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        // Stops one step short of a full turn (i = 63 of 64), so the first point is not repeated
        // at the end.
        for (int i = 0; i < kEllipseSegments; ++i) {
            float t = 2.0f * pi * static_cast<float>(i) / kEllipseSegments;
            Vec2 p{s.radii.x * std::cos(t), s.radii.y * std::sin(t)};
            points.push_back(s.center + Vec2{p.x * cs - p.y * sn, p.x * sn + p.y * cs});
        }
        return points;
    }
    // Rounded rectangle: a quarter arc at each corner, counter-clockwise.
    const Rect& b = s.rect;
    // A radius over half the shorter side would make the arcs overlap: a 10 by 4 rectangle with
    // radius 5 gets 2.
    float cr = std::fmin(s.cornerRadius, std::fmin(b.width, b.height) * 0.5f);
    const Vec2 centers[4] = {{b.xMax() - cr, b.yMin() + cr},
                             {b.xMax() - cr, b.yMax() - cr},
                             {b.xMin() + cr, b.yMax() - cr},
                             {b.xMin() + cr, b.yMin() + cr}};
    for (int corner = 0; corner < 4; ++corner) {
        float start = -pi * 0.5f + static_cast<float>(corner) * pi * 0.5f;
        // Without a radius each corner is one point, 4 in all; otherwise it is 11 points, 44 in
        // all. The `std::max` below keeps the zero-step case from dividing by zero.
        int steps = cr > 0.0f ? kCornerSegments : 0;
        for (int i = 0; i <= steps; ++i) {
            float t = start + (pi * 0.5f) * static_cast<float>(i) / static_cast<float>(std::max(steps, 1));
            points.push_back(centers[corner] + Vec2{cr * std::cos(t), cr * std::sin(t)});
        }
    }
    return points;
}

Shape Mapped(const Shape& s, const Affine2& map, Color tint) {
    Color color = Multiply(s.color, tint);
    if (s.kind == Shape::Kind::Stroke) {
        std::vector<Vec2> path;
        for (Vec2 p : s.points) path.push_back(map.Apply(p));
        // A stroke has a single width, so a bone scaled unevenly can only change it by a mean
        // factor.
        return Shape::Stroke(std::move(path), s.width * map.MeanScale(), color);
    }
    // `Outline` treats whatever is not an ellipse as a rectangle, so strokes and polygons must not
    // reach it.
    std::vector<Vec2> outline = s.kind == Shape::Kind::Polygon ? s.points : Outline(s);
    for (Vec2& p : outline) p = map.Apply(p);
    return Shape::Polygon(std::move(outline), color);
}
}  // namespace

std::vector<Shape> SkeletonPicture::Shapes(const Skeleton& skeleton) {
    std::vector<Shape> shapes;
    const SkeletonData& data = skeleton.data();
    const SkeletonPose& pose = skeleton.pose();
    Affine2 flip = Affine2::Scale({skeleton.flipX ? -1.0f : 1.0f, 1.0f});
    for (size_t i = 0; i < data.slots.size() && i < pose.slots.size(); ++i) {
        const SkeletonPose::Slot& slot = pose.slots[i];
        if (slot.attachment < 0 || static_cast<size_t>(slot.attachment) >= data.attachments.size()) continue;
        Color tint = Multiply(skeleton.color, slot.color);
        if (tint.a <= 0.0f) continue;
        // The flip acts after the bone's own placement, so the whole figure mirrors about x = 0
        // instead of each part in place.
        Affine2 map = flip * skeleton.BoneWorld(data.slots[i].bone);
        for (const Shape& s : data.attachments[static_cast<size_t>(slot.attachment)].sprite->shapes()) {
            shapes.push_back(Mapped(s, map, tint));
        }
    }
    return shapes;
}

std::shared_ptr<const Sprite> SkeletonPicture::FromSkeleton(const Skeleton& skeleton, std::string name) {
    return Sprite::FromShapes(Shapes(skeleton), std::move(name));
}

std::shared_ptr<const Sprite> SkeletonPicture::Make(std::string_view skeletonName, std::string_view skinName,
                                                    std::string_view animationName, float time) {
    std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Find(skeletonName);
    Skeleton skeleton(data);
    skeleton.SetSkin(skinName);
    skeleton.SetToSetupPose();
    if (!animationName.empty()) {
        AnimationState state(data);
        // The time is written straight into the entry, with no `Update`, so `Apply` samples
        // exactly that moment.
        if (TrackEntry* entry = state.SetAnimation(0, animationName, false)) entry->trackTime = time;
        state.Apply(skeleton);
    }
    return FromSkeleton(skeleton, std::string(skeletonName) + "/" + std::string(skinName));
}

}  // namespace Engine
