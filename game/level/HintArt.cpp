#include "game/level/HintArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"

namespace Halvex::Plink {

namespace {

using Engine::Color;
using Engine::Shape;
using Engine::Vec2;

constexpr Color kInk{0.2f, 0.15f, 0.12f, 1.0f};
constexpr Color kSkin{1.0f, 0.95f, 0.9f, 1.0f};
constexpr Color kCuff{0.55f, 0.75f, 0.95f, 1.0f};

// Turns `p` by `degrees` counter-clockwise about the origin.
Vec2 Turn(Vec2 p, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// One print of a cat's paw, `scale` wide, centred at `at`, turned by `degrees`:
// a lobed main pad and four toe beans.
void AddPrint(std::vector<Shape>& shapes, Vec2 at, float scale, float degrees) {
    struct Bean {
        Vec2 center;
        Vec2 radii;
        float rotation;
    };
    // In a print one unit wide, toes up.
    static constexpr Bean kBeans[] = {
        {{0.0f, -0.16f}, {0.32f, 0.26f}, 0.0f},   {{-0.14f, -0.3f}, {0.2f, 0.17f}, 0.0f},
        {{0.14f, -0.3f}, {0.2f, 0.17f}, 0.0f},    {{-0.38f, 0.14f}, {0.12f, 0.15f}, 20.0f},
        {{-0.14f, 0.36f}, {0.12f, 0.16f}, 8.0f},  {{0.14f, 0.36f}, {0.12f, 0.16f}, -8.0f},
        {{0.38f, 0.14f}, {0.12f, 0.15f}, -20.0f},
    };
    for (const Bean& bean : kBeans) {
        shapes.push_back(Shape::Ellipse(at + Turn(bean.center * scale, degrees), bean.radii * scale, Color::White(),
                                        bean.rotation + degrees));
    }
}

// The hand upright, fingertip at the origin, in ink (outline) or in its colours.
void AddHandLayer(std::vector<Shape>& shapes, bool outline) {
    const float grow = outline ? 0.05f : 0.0f;
    const Color skin = outline ? kInk : kSkin;
    auto stroke = [&](Vec2 a, Vec2 b, float width) { shapes.push_back(Shape::Stroke({a, b}, width + 2 * grow, skin)); };
    auto ellipse = [&](Vec2 c, Vec2 r) { shapes.push_back(Shape::Ellipse(c, {r.x + grow, r.y + grow}, skin)); };
    ellipse({0.1f, -0.85f}, {0.33f, 0.34f});                  // palm
    stroke({0.0f, -0.12f}, {0.0f, -0.6f}, 0.24f);             // index finger, round tip at the origin
    ellipse({0.19f, -0.6f}, {0.11f, 0.1f});                   // folded fingers
    ellipse({0.33f, -0.68f}, {0.1f, 0.1f});
    ellipse({0.42f, -0.82f}, {0.09f, 0.09f});
    stroke({-0.16f, -0.8f}, {-0.3f, -0.62f}, 0.17f);          // thumb
    const Color cuff = outline ? kInk : kCuff;
    shapes.push_back(Shape::Polygon({{-0.2f - grow, -1.12f + grow}, {0.42f + grow, -1.12f + grow},
                                     {0.42f + grow, -1.36f - grow}, {-0.2f - grow, -1.36f - grow}},
                                    cuff));
}

// Turns and moves every shape of the upright hand into its pointing pose.
void Pose(std::vector<Shape>& shapes, float degrees, Vec2 offset) {
    for (Shape& s : shapes) {
        for (Vec2& p : s.points) p = Turn(p, degrees) + offset;
        s.center = Turn(s.center, degrees) + offset;
        s.rotation += degrees;
    }
}

}  // namespace

std::shared_ptr<const Engine::Sprite> HintArt::PawTile(Vec2 tileSize) {
    const float w = tileSize.x, l = tileSize.y;
    std::vector<Shape> shapes;
    // Invisible, it fixes the tile's bounds so that tiles repeat every `l`.
    shapes.push_back(Shape::Polygon({{-w / 2, -l / 2}, {w / 2, -l / 2}, {w / 2, l / 2}, {-w / 2, l / 2}}, Color::Clear()));
    const float scale = std::min(0.5f * w, 0.45f * l);
    AddPrint(shapes, {-0.2f * w, -0.25f * l}, scale, 8.0f);
    AddPrint(shapes, {0.2f * w, 0.25f * l}, scale, -8.0f);
    return Engine::Sprite::FromShapes(std::move(shapes), "hint_paw");
}

std::shared_ptr<const Engine::Sprite> HintArt::Hand() {
    std::vector<Shape> shapes;
    AddHandLayer(shapes, true);
    AddHandLayer(shapes, false);
    Pose(shapes, 45.0f, {-0.3f, 0.3f});
    return Engine::Sprite::FromShapes(std::move(shapes), "hint_hand");
}

std::shared_ptr<const Engine::Sprite> HintArt::Marker() {
    return Engine::Sprite::FromShapes({Shape::Circle({0.0f, 0.0f}, 0.34f, Color{0.45f, 0.45f, 0.45f, 1.0f}),
                                       Shape::Circle({0.0f, 0.0f}, 0.28f, Color::White())},
                                      "hint_marker");
}

}  // namespace Halvex::Plink
