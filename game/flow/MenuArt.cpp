/*
 * Draws the menu pictures in code and stores each finished sprite under its name in the sprite
 * library. Small builder functions return lists of shapes in local units with y pointing up, and a
 * later shape covers an earlier one, so the order within a list is part of the picture.
 * RegisterSprites is the one entry point: it calls each builder and passes the list to Add, which
 * turns it into a sprite. The builders keep no state between calls and share just the circle, arc,
 * star and colour helpers.
 */
#include "game/flow/MenuArt.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteLibrary.h"
#include "game/core/Utils.h"

namespace Halvex::Plink {

namespace {

using Engine::Color;
using Engine::Rect;
using Engine::Shape;
using Engine::Vec2;
using Shapes = std::vector<Shape>;

// Takes "#rrggbb" or "#rrggbbaa", with opacity in the last pair: "#00000055" is black at 85/255,
// about a third.
Color Hex(std::string_view hex) { return Utils::ConverterHexToColor(hex); }

const Color kWhite = Color::White();

// Angles start at the right and turn counter-clockwise, so 90 degrees is straight up: centre (0,
// 0) with radius 0.3 gives (0, 0.3).
Vec2 OnCircle(Vec2 center, float radius, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {center.x + radius * std::cos(r), center.y + radius * std::sin(r)};
}

// An arc from `from` to `to` degrees (counter-clockwise), as a path.
std::vector<Vec2> Arc(Vec2 center, float radius, float from, float to, int steps = 24) {
    std::vector<Vec2> points;
    // The loop includes both ends, so 24 steps give 25 points. The multiplication by i comes first
    // to keep the division in floats; i / steps on its own would be integer division and stay 0
    // until the last point. steps must be at least 1, as 0 would divide by zero.
    for (int i = 0; i <= steps; ++i) points.push_back(OnCircle(center, radius, from + (to - from) * i / steps));
    return points;
}

Shape Ring(Vec2 center, float radius, float width, Color color) {
    // Forty steps of 9 degrees bring the last point back onto the first, which closes the stroke.
    return Shape::Stroke(Arc(center, radius, 0.0f, 360.0f, 40), width, color);
}

// A regular star of five points.
std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner) {
    std::vector<Vec2> points;
    // Tips and notches alternate every 36 degrees from the top: i = 0 is a tip at 90, i = 1 a
    // notch at 126, i = 2 a tip at 162. The first point is not repeated, since a polygon joins its
    // ends.
    for (int i = 0; i < 10; ++i) points.push_back(OnCircle(center, i % 2 == 0 ? outer : inner, 90.0f + 36.0f * i));
    return points;
}

// --- Buttons -------------------------------------------------------------------------

// A chunky pill 5 × 1.8: a darker base below the face, a light band and a shine.
Shapes PillButton(std::string_view base, std::string_view face, std::string_view band) {
    // Rectangles are x, y, width, height. The base spans y 0 to 1.66 and the face 0.16 to 1.8, so
    // a 0.16 strip of base shows under the face and the two together fill the 1.8 height. Moving
    // either one changes the box and so the proportions on screen.
    return {Shape::RoundedRect({0.0f, 0.0f, 5.0f, 1.66f}, 0.8f, Hex(base)),
            Shape::RoundedRect({0.0f, 0.16f, 5.0f, 1.64f}, 0.8f, Hex(face)),
            Shape::RoundedRect({0.22f, 0.98f, 4.56f, 0.62f}, 0.31f, Hex(band)),
            Shape::Ellipse({0.75f, 1.38f}, {0.28f, 0.11f}, Hex("#ffffffcc"), 12.0f)};
}

// A round button one unit across, standing on its darker rim.
Shapes Round(std::string_view base, std::string_view face, std::string_view shine) {
    // The rim reaches down to -0.52 and the face up to 0.48, which makes the button exactly one
    // unit high. At the bottom the face ends at -0.44, leaving 0.08 of rim in view.
    return {Shape::Circle({0.0f, -0.04f}, 0.48f, Hex(base)), Shape::Circle({0.0f, 0.02f}, 0.46f, Hex(face)),
            Shape::Ellipse({0.0f, 0.22f}, {0.34f, 0.16f}, Hex(shine)),
            Shape::Ellipse({-0.2f, 0.3f}, {0.08f, 0.045f}, Hex("#ffffffd0"), 30.0f)};
}

Shapes CloseButton() {
    Shapes shapes = Round("#b8322c", "#ef5350", "#f48a86");
    // Both strokes of the cross are centred on y = 0.02, the middle of the face rather than of the
    // whole button.
    shapes.push_back(Shape::Stroke({{-0.17f, -0.15f}, {0.17f, 0.19f}}, 0.11f, kWhite));
    shapes.push_back(Shape::Stroke({{-0.17f, 0.19f}, {0.17f, -0.15f}}, 0.11f, kWhite));
    return shapes;
}

// --- Icons (white, one unit across) ------------------------------------------------------

Shapes Gear() {
    Shapes shapes;
    const Vec2 c{0.0f, 0.0f};
    for (int i = 0; i < 8; ++i) {
        const float a = 45.0f * i;
        // The teeth start at radius 0.24 instead of the centre, so the middle stays open, and the
        // ring added afterwards joins them.
        shapes.push_back(Shape::Stroke({OnCircle(c, 0.24f, a), OnCircle(c, 0.40f, a)}, 0.17f, kWhite));
    }
    shapes.push_back(Ring(c, 0.22f, 0.16f, kWhite));
    return shapes;
}

Shapes GridIcon() {
    Shapes shapes;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Cells are 0.22 wide at a pitch of 0.29, which leaves gaps of 0.07. The last one
            // starts at -0.4 + 0.58 = 0.18 and ends at 0.4, so the grid is centred.
            shapes.push_back(
                Shape::RoundedRect({-0.4f + col * 0.29f, -0.4f + row * 0.29f, 0.22f, 0.22f}, 0.05f, kWhite));
        }
    }
    return shapes;
}

Shapes Back() {
    return {Shape::Stroke({{0.3f, 0.0f}, {-0.26f, 0.0f}}, 0.14f, kWhite),
            Shape::Stroke({{0.0f, 0.28f}, {-0.28f, 0.0f}, {0.0f, -0.28f}}, 0.14f, kWhite)};
}

Shapes Restart() {
    const Vec2 c{0.0f, 0.0f};
    // The sweep runs 300 degrees, from 100 round to 400 (that is, 40), and leaves a 60-degree gap
    // at the upper right. Writing 40 for the end would draw the short way, through the gap.
    Shapes shapes{Shape::Stroke(Arc(c, 0.3f, 100.0f, 400.0f), 0.13f, kWhite)};
    const Vec2 tip = OnCircle(c, 0.3f, 100.0f);
    // The arrowhead sits on the arc's starting end and points right, into the gap. Here `tip` is
    // the end of the arc; the point of the head lies 0.2 further on.
    shapes.push_back(Shape::Polygon({{tip.x + 0.2f, tip.y + 0.02f}, {tip.x - 0.06f, tip.y + 0.2f},
                                     {tip.x - 0.06f, tip.y - 0.18f}},
                                    kWhite));
    return shapes;
}

Shapes Bulb() {
    // The neck overlaps the round glass, whose lowest point is -0.18, so they read as one piece.
    // The white cap's top at -0.26 leaves a thin gap below the neck, which ends at -0.24.
    return {Shape::Circle({0.0f, 0.1f}, 0.28f, Hex("#fff59d")),
            Shape::Polygon({{-0.15f, -0.1f}, {0.15f, -0.1f}, {0.12f, -0.24f}, {-0.12f, -0.24f}}, Hex("#fff59d")),
            Shape::RoundedRect({-0.13f, -0.4f, 0.26f, 0.14f}, 0.05f, kWhite),
            Shape::Ellipse({-0.1f, 0.2f}, {0.07f, 0.1f}, kWhite, -30.0f)};
}

Shapes Skip() {
    return {Shape::Polygon({{-0.38f, 0.28f}, {0.02f, 0.0f}, {-0.38f, -0.28f}}, kWhite),
            Shape::Polygon({{-0.02f, 0.28f}, {0.38f, 0.0f}, {-0.02f, -0.28f}}, kWhite)};
}

Shapes Shop() {
    // The handle is a half circle centred on y = 0.18, the bag's top edge (-0.38 + 0.56), so its
    // ends meet the bag.
    return {Shape::RoundedRect({-0.32f, -0.38f, 0.64f, 0.56f}, 0.08f, kWhite),
            Shape::Stroke(Arc({0.0f, 0.18f}, 0.17f, 0.0f, 180.0f), 0.08f, kWhite),
            Shape::Circle({-0.14f, 0.06f}, 0.045f, Hex("#00000040")),
            Shape::Circle({0.14f, 0.06f}, 0.045f, Hex("#00000040"))};
}

// A cat's face: the skins.
Shapes Skin() {
    // Eyes and nose have to follow the white head, which would otherwise cover them.
    return {Shape::Polygon({{-0.36f, 0.08f}, {-0.3f, 0.42f}, {-0.08f, 0.24f}}, kWhite),
            Shape::Polygon({{0.36f, 0.08f}, {0.3f, 0.42f}, {0.08f, 0.24f}}, kWhite),
            Shape::Ellipse({0.0f, -0.02f}, {0.37f, 0.32f}, kWhite),
            Shape::Circle({-0.13f, 0.02f}, 0.05f, Hex("#5d4037")),
            Shape::Circle({0.13f, 0.02f}, 0.05f, Hex("#5d4037")),
            Shape::Polygon({{-0.05f, -0.1f}, {0.05f, -0.1f}, {0.0f, -0.15f}}, Hex("#f48fb1"))};
}

Shapes Music() {
    // The beam rises by 0.1 to the right, and the right stem ends 0.08 higher than the left one so
    // that both stop inside it.
    return {Shape::Ellipse({-0.2f, -0.24f}, {0.13f, 0.1f}, kWhite, 20.0f),
            Shape::Ellipse({0.22f, -0.16f}, {0.13f, 0.1f}, kWhite, 20.0f),
            Shape::Stroke({{-0.09f, -0.22f}, {-0.09f, 0.32f}}, 0.07f, kWhite),
            Shape::Stroke({{0.33f, -0.14f}, {0.33f, 0.4f}}, 0.07f, kWhite),
            Shape::Polygon({{-0.12f, 0.26f}, {0.36f, 0.36f}, {0.36f, 0.46f}, {-0.12f, 0.36f}}, kWhite)};
}

Shapes Sound() {
    return {Shape::Polygon({{-0.36f, -0.12f}, {-0.18f, -0.12f}, {0.04f, -0.32f}, {0.04f, 0.32f}, {-0.18f, 0.12f},
                            {-0.36f, 0.12f}},
                           kWhite),
            Shape::Stroke(Arc({0.04f, 0.0f}, 0.16f, -50.0f, 50.0f, 10), 0.06f, kWhite),
            Shape::Stroke(Arc({0.04f, 0.0f}, 0.3f, -50.0f, 50.0f, 14), 0.06f, kWhite)};
}

Shapes Vibrate() {
    return {Shape::RoundedRect({-0.16f, -0.34f, 0.32f, 0.68f}, 0.07f, kWhite),
            Shape::RoundedRect({-0.11f, -0.24f, 0.22f, 0.46f}, 0.03f, Hex("#00000040")),
            Shape::Stroke({{-0.27f, 0.2f}, {-0.33f, 0.1f}, {-0.27f, 0.0f}, {-0.33f, -0.1f}, {-0.27f, -0.2f}}, 0.05f,
                          kWhite),
            Shape::Stroke({{0.27f, 0.2f}, {0.33f, 0.1f}, {0.27f, 0.0f}, {0.33f, -0.1f}, {0.27f, -0.2f}}, 0.05f,
                          kWhite)};
}

// The "off" mark over a toggle: a dark veil and a red slash.
Shapes Off() {
    // The veil is see-through so that the icon underneath still shows; the slash comes second to
    // stay bright.
    return {Shape::Circle({0.0f, 0.0f}, 0.48f, Hex("#00000055")),
            Shape::Stroke({{-0.3f, -0.3f}, {0.3f, 0.3f}}, 0.12f, Hex("#e53935"))};
}

Shapes Video() {
    return {Shape::RoundedRect({-0.4f, -0.24f, 0.56f, 0.48f}, 0.08f, kWhite),
            Shape::Polygon({{0.18f, 0.0f}, {0.4f, 0.2f}, {0.4f, -0.2f}}, kWhite)};
}

Shapes WifiOff() {
    const Vec2 c{0.0f, -0.3f};
    // The three arcs share the low centre and span 70 degrees around straight up. With the centre
    // at -0.3 the largest one peaks at 0.32, which keeps the fan within the unit box.
    return {Shape::Stroke(Arc(c, 0.62f, 55.0f, 125.0f, 12), 0.09f, kWhite),
            Shape::Stroke(Arc(c, 0.42f, 55.0f, 125.0f, 10), 0.09f, kWhite),
            Shape::Stroke(Arc(c, 0.22f, 55.0f, 125.0f, 8), 0.09f, kWhite), Shape::Circle(c, 0.07f, kWhite),
            Shape::Stroke({{-0.38f, 0.34f}, {0.38f, -0.4f}}, 0.1f, Hex("#e53935"))};
}

Shapes Heart() {
    return {Shape::Circle({-0.17f, 0.08f}, 0.21f, Hex("#ef5350")), Shape::Circle({0.17f, 0.08f}, 0.21f, Hex("#ef5350")),
            Shape::Polygon({{-0.37f, 0.0f}, {0.37f, 0.0f}, {0.0f, -0.38f}}, Hex("#ef5350")),
            Shape::Ellipse({-0.2f, 0.16f}, {0.07f, 0.045f}, Hex("#ffffffb0"), 30.0f)};
}

Shapes Dot() {
    // The red disc is 0.1 smaller in radius than the white one, which leaves a white outline.
    return {Shape::Circle({0.0f, 0.0f}, 0.5f, kWhite), Shape::Circle({0.0f, 0.0f}, 0.4f, Hex("#f44336"))};
}

// --- Panels -----------------------------------------------------------------------------

Shapes PanelShapes() {
    // The cream sheet leaves 0.14 of brown at the bottom but 0.06 at the top, which gives the
    // panel a thicker lower edge.
    return {Shape::RoundedRect({0.0f, 0.0f, 8.0f, 6.0f}, 0.6f, Hex("#b9825a")),
            Shape::RoundedRect({0.08f, 0.14f, 7.84f, 5.8f}, 0.55f, Hex("#fff8ec")),
            Shape::RoundedRect({0.3f, 0.36f, 7.4f, 5.0f}, 0.4f, Hex("#ffeed6"))};
}

Shapes HeaderShapes() {
    // The tails come first and run to x = 0.7, under the band that starts at 0.5, so no seam
    // shows. The right tail mirrors the left one: each x becomes 6 - x.
    return {Shape::Polygon({{0.0f, 0.2f}, {0.7f, 0.2f}, {0.7f, 1.1f}, {0.0f, 1.1f}, {0.3f, 0.65f}}, Hex("#d9612b")),
            Shape::Polygon({{6.0f, 0.2f}, {5.3f, 0.2f}, {5.3f, 1.1f}, {6.0f, 1.1f}, {5.7f, 0.65f}}, Hex("#d9612b")),
            Shape::RoundedRect({0.5f, 0.0f, 5.0f, 1.3f}, 0.2f, Hex("#c4501f")),
            Shape::RoundedRect({0.5f, 0.12f, 5.0f, 1.18f}, 0.2f, Hex("#ff7a3d"))};
}

Shapes PillShapes(std::string_view color) { return {Shape::RoundedRect({0.0f, 0.0f, 4.0f, 1.0f}, 0.5f, Hex(color))}; }

Shapes StarShapes(bool filled) {
    // Empty and filled stars share the same outer outline, 0.5 by 0.23, so exchanging one sprite
    // for the other does not change the star's size.
    if (!filled) {
        return {Shape::Polygon(StarPoints({0.0f, 0.0f}, 0.5f, 0.23f), Hex("#c9b8a6")),
                Shape::Polygon(StarPoints({0.0f, 0.0f}, 0.4f, 0.18f), Hex("#efe4d6"))};
    }
    return {Shape::Polygon(StarPoints({0.0f, 0.0f}, 0.5f, 0.23f), Hex("#f29d0c")),
            Shape::Polygon(StarPoints({0.0f, 0.02f}, 0.42f, 0.19f), Hex("#ffd23f")),
            Shape::Ellipse({-0.1f, 0.12f}, {0.07f, 0.04f}, Hex("#fff6c8"), 30.0f)};
}

Shapes RibbonShapes() {
    // Left and right parts mirror each other about x = 4.5, so a change to one x needs 9 - x on
    // the other side. The band follows them and hides their inner edges.
    return {Shape::Polygon({{0.0f, 0.3f}, {1.1f, 0.3f}, {1.1f, 1.5f}, {0.0f, 1.5f}, {0.45f, 0.9f}}, Hex("#d9612b")),
            Shape::Polygon({{9.0f, 0.3f}, {7.9f, 0.3f}, {7.9f, 1.5f}, {9.0f, 1.5f}, {8.55f, 0.9f}}, Hex("#d9612b")),
            Shape::Polygon({{0.8f, 0.3f}, {1.1f, 0.0f}, {1.1f, 0.3f}}, Hex("#9c3d14")),
            Shape::Polygon({{8.2f, 0.3f}, {7.9f, 0.0f}, {7.9f, 0.3f}}, Hex("#9c3d14")),
            Shape::RoundedRect({0.8f, 0.0f, 7.4f, 1.9f}, 0.25f, Hex("#c4501f")),
            Shape::RoundedRect({0.8f, 0.16f, 7.4f, 1.74f}, 0.25f, Hex("#ff8a3d")),
            Shape::RoundedRect({1.0f, 1.25f, 7.0f, 0.45f}, 0.2f, Hex("#ffab70"))};
}

// A cosy room, 10.8 × 19.2 (the reference layout): wallpaper, a window with
// the sky, a framed paw, a wooden floor and a round rug where the cat meets
// its kitten. Everything stays inside the box, which is what the image
// stretches over the screen.
Shapes BackgroundShapes() {
    constexpr float kW = 10.8f;
    constexpr float kH = 19.2f;
    constexpr float kFloor = 8.2f;  // top of the floor
    Shapes s;
    s.push_back(Shape::Polygon({{0, 0}, {kW, 0}, {kW, kH}, {0, kH}}, Hex("#ffe4c2")));
    // Nine stripes fit: the last runs from 9.95 to 10.45, while a tenth would start at 11.15,
    // outside the 10.8 width.
    for (int i = 0; i < 9; ++i) {
        const float x = 0.35f + 1.2f * i;
        s.push_back(Shape::Polygon({{x, kFloor}, {x + 0.5f, kFloor}, {x + 0.5f, kH}, {x, kH}}, Hex("#ffedd4")));
    }
    for (int row = 0; row < 8; ++row) {
        for (int i = 0; i < 8; ++i) {
            // Odd rows shift by 0.6, half the pitch, for a staggered pattern. The furthest dot is
            // at x = 0.9 + 8.4 + 0.6 = 9.9, still inside the box.
            const float x = 0.9f + 1.2f * i + (row % 2) * 0.6f;
            s.push_back(Shape::Circle({x, kFloor + 1.0f + 1.3f * row}, 0.07f, Hex("#f9d3a9")));
        }
    }
    // Window.
    s.push_back(Shape::RoundedRect({0.7f, 11.9f, 3.6f, 3.9f}, 0.3f, Hex("#b9794a")));
    s.push_back(Shape::RoundedRect({0.95f, 12.15f, 3.1f, 3.4f}, 0.15f, Hex("#9fd8f5")));
    s.push_back(Shape::Circle({3.3f, 14.8f}, 0.4f, Hex("#fff3b0")));
    s.push_back(Shape::Ellipse({1.8f, 13.0f}, {0.6f, 0.28f}, Hex("#ffffff")));
    s.push_back(Shape::Ellipse({2.3f, 13.22f}, {0.48f, 0.32f}, Hex("#ffffff")));
    s.push_back(Shape::Ellipse({3.3f, 12.7f}, {0.45f, 0.2f}, Hex("#ffffffdd")));
    // The two bars cross at (2.5, 13.85), the middle of the pane, and come after the sun and
    // clouds so that these appear to be outside.
    s.push_back(Shape::Stroke({{2.5f, 12.15f}, {2.5f, 15.55f}}, 0.16f, Hex("#b9794a")));
    s.push_back(Shape::Stroke({{0.95f, 13.85f}, {4.05f, 13.85f}}, 0.16f, Hex("#b9794a")));
    s.push_back(Shape::RoundedRect({0.45f, 11.65f, 4.1f, 0.36f}, 0.12f, Hex("#a0653b")));
    // Framed paw.
    s.push_back(Shape::RoundedRect({7.0f, 12.3f, 2.7f, 2.7f}, 0.2f, Hex("#b9794a")));
    s.push_back(Shape::RoundedRect({7.25f, 12.55f, 2.2f, 2.2f}, 0.1f, Hex("#ffd166")));
    const Color paw = Hex("#f29d4b");
    s.push_back(Shape::Ellipse({8.35f, 13.35f}, {0.4f, 0.32f}, paw));
    for (float dx : {-0.48f, -0.17f, 0.17f, 0.48f}) {
        // The outer toes drop by 0.16, to y = 13.79, while the inner two stay at 13.95, which
        // makes the row curve around the pad.
        s.push_back(Shape::Circle({8.35f + dx, 13.95f - (std::fabs(dx) > 0.3f ? 0.16f : 0.0f)}, 0.15f, paw));
    }
    // Floor.
    s.push_back(Shape::Polygon({{0, 0}, {kW, 0}, {kW, kFloor}, {0, kFloor}}, Hex("#e9a56c")));
    // Joints lie at 1.15, 2.3 and so on up to 6.9. The next would be at 8.05, behind the skirting
    // board.
    for (int i = 1; i < 7; ++i) {
        const float y = 1.15f * i;
        s.push_back(Shape::Polygon({{0, y - 0.03f}, {kW, y - 0.03f}, {kW, y + 0.03f}, {0, y + 0.03f}}, Hex("#d68f57")));
    }
    // The skirting spans 7.9 to 8.4 across the floor line and must follow both wall and floor to
    // hide where they meet.
    s.push_back(Shape::Polygon({{0, kFloor - 0.3f}, {kW, kFloor - 0.3f}, {kW, kFloor + 0.2f}, {0, kFloor + 0.2f}},
                               Hex("#c97b45")));
    // Rug, under the cat and its kitten.
    s.push_back(Shape::Ellipse({5.4f, 6.3f}, {4.5f, 1.35f}, Hex("#e57399")));
    // Each inner oval is smaller and 0.04 higher than the one before, so the rug's border looks
    // wider at the front.
    s.push_back(Shape::Ellipse({5.4f, 6.34f}, {4.0f, 1.1f}, Hex("#f59fbd")));
    s.push_back(Shape::Ellipse({5.4f, 6.38f}, {3.1f, 0.78f}, Hex("#f8bcd1")));
    // A potted plant in the corner.
    s.push_back(Shape::Ellipse({9.75f, 9.1f}, {0.28f, 0.72f}, Hex("#5aa35a"), 18.0f));
    s.push_back(Shape::Ellipse({9.4f, 8.85f}, {0.24f, 0.62f}, Hex("#6fbf6a"), -28.0f));
    s.push_back(Shape::Ellipse({10.1f, 8.8f}, {0.22f, 0.55f}, Hex("#4f944f"), 40.0f));
    // The pot and its lip come after the leaves to cover their lower ends. Its foot at 7.7 is
    // below the floor line at 8.2, so it stands on the floor and not against the wall.
    s.push_back(Shape::Polygon({{9.15f, 7.7f}, {10.35f, 7.7f}, {10.15f, 8.45f}, {9.35f, 8.45f}}, Hex("#c65f3a")));
    s.push_back(Shape::RoundedRect({9.05f, 8.35f, 1.4f, 0.28f}, 0.1f, Hex("#a94c2c")));
    return s;
}

void Add(std::string_view name, Shapes shapes) {
    // The shape list is moved into the sprite, so a builder's result serves one registration. The
    // name is turned into a string twice, once as the library key and once for the sprite itself.
    Engine::SpriteLibrary::Get().Register(std::string(name), Engine::Sprite::FromShapes(std::move(shapes), std::string(name)));
}

}  // namespace

// Sprites should be looked up through the MenuArt constants or their exact text, since some differ
// from the identifier: Panel is stored as "PopupPanel" and Pill as "CaptionPill".
void MenuArt::RegisterSprites() {
    Add(Background, BackgroundShapes());
    Add(TitleRibbon, RibbonShapes());
    Add(ButtonGreen, PillButton("#2f8a34", "#52b947", "#7fd16f"));
    Add(ButtonBlue, PillButton("#1d64b8", "#3d8fe6", "#79b6f2"));
    Add(ButtonRoundOrange, Round("#c4661a", "#ff9933", "#ffbb6e"));
    Add(ButtonRoundPurple, Round("#5b4cb0", "#8877e6", "#aea2f0"));
    Add(ButtonRoundTeal, Round("#1f8a80", "#33b8aa", "#72d6cc"));
    Add(ButtonRoundPink, Round("#b8406e", "#ee6b9b", "#f59cbd"));
    Add(ButtonRoundGrey, Round("#4d4361", "#6e6289", "#9187ab"));
    Add(ButtonClose, CloseButton());
    Add(IconGear, Gear());
    Add(IconGrid, GridIcon());
    Add(IconBack, Back());
    Add(IconRestart, Restart());
    Add(IconBulb, Bulb());
    Add(IconSkip, Skip());
    Add(IconShop, Shop());
    Add(IconSkin, Skin());
    Add(IconMusic, Music());
    Add(IconSound, Sound());
    Add(IconVibrate, Vibrate());
    Add(IconOff, Off());
    Add(IconVideo, Video());
    Add(IconWifiOff, WifiOff());
    Add(IconHeart, Heart());
    Add(NotiDot, Dot());
    Add(Panel, PanelShapes());
    Add(PanelHeader, HeaderShapes());
    // The two caption pills differ just in colour, and both let the background through: cc is 80%
    // opacity and d9 about 85%.
    Add(Pill, PillShapes("#2b1d3acc"));
    Add(LightPill, PillShapes("#fff8ecd9"));
    Add(StarEmpty, StarShapes(false));
    Add(StarFull, StarShapes(true));
}

}  // namespace Halvex::Plink
