/*
 * Builds a small fixed scene whose sprites are made from shapes in code: ground, a cat and a
 * kitten with a drawn line between them, titles and a play button. Build places the objects in
 * world units, while the sprite helpers describe their shapes around the object's own origin.
 * Explicit sorting orders decide what covers what: the ground lies behind the line, and the line
 * behind the cats. The button sits on a canvas of its own and reports a click only through the
 * trace.
 */
#include "app/PlaceholderScene.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace App {

using namespace Engine;

namespace {
constexpr Color kFur{0.980f, 0.627f, 0.051f};      // the orange cat colour, #faa00d
constexpr Color kFurShade{0.875f, 0.498f, 0.027f};
constexpr Color kCream{1.0f, 0.937f, 0.816f};
constexpr Color kPink{0.949f, 0.565f, 0.612f};
constexpr Color kInk{0.224f, 0.153f, 0.114f};
constexpr Color kGround{0.761f, 0.863f, 0.655f};
constexpr Color kGroundEdge{0.663f, 0.792f, 0.549f};

// A cubic Bézier through p0 and p3, pulled toward p1 and p2, as 24 points.
std::vector<Vec2> Curve(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
    std::vector<Vec2> points;
    // Both ends are included, so the curve starts exactly at p0 and ends exactly at p3. The four
    // weights add up to 1; halfway they are 1/8, 3/8, 3/8 and 1/8.
    for (int i = 0; i <= 24; ++i) {
        float t = static_cast<float>(i) / 24.0f, u = 1.0f - t;
        points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
    return points;
}

// A sitting cat about 4 units tall, its origin between its front paws' tops.
std::shared_ptr<const Sprite> CatSprite() {
    // Shapes are listed back to front, so their order matters: the tail comes first for the body
    // to hide its root, and the face goes on after the head.
    std::vector<Shape> s;
    s.push_back(Shape::Stroke(Curve({0.8f, -1.45f}, {2.3f, -1.45f}, {2.35f, 0.3f}, {1.55f, 0.6f}), 0.38f, kFurShade));
    s.push_back(Shape::Ellipse({0.0f, -0.55f}, {1.15f, 1.25f}, kFur));
    s.push_back(Shape::Ellipse({0.0f, -0.75f}, {0.62f, 0.85f}, kCream));
    s.push_back(Shape::Ellipse({-0.5f, -1.7f}, {0.38f, 0.22f}, kCream));
    s.push_back(Shape::Ellipse({0.5f, -1.7f}, {0.38f, 0.22f}, kCream));
    // The sign mirrors each x, so one set of numbers gives both ears. They come before the head's
    // circle, which covers their lower corners.
    for (float side : {-1.0f, 1.0f}) {
        s.push_back(Shape::Polygon({{side * 0.92f, 1.05f}, {side * 0.78f, 2.2f}, {side * 0.12f, 1.7f}}, kFur));
        s.push_back(Shape::Polygon({{side * 0.8f, 1.35f}, {side * 0.74f, 1.95f}, {side * 0.36f, 1.68f}}, kPink));
    }
    s.push_back(Shape::Circle({0.0f, 0.95f}, 1.0f, kFur));
    s.push_back(Shape::Ellipse({0.0f, 0.62f}, {0.5f, 0.34f}, kCream));
    for (float side : {-1.0f, 1.0f}) {
        s.push_back(Shape::Ellipse({side * 0.38f, 1.12f}, {0.15f, 0.22f}, kInk));
        // The 0.05 is not mirrored: the glints sit at x = -0.33 and 0.43, to the right in both
        // eyes, as if lit from one side.
        s.push_back(Shape::Circle({side * 0.38f + 0.05f, 1.2f}, 0.055f, Color::White()));
        s.push_back(Shape::Stroke({{side * 0.42f, 0.66f}, {side * 1.35f, 0.82f}}, 0.035f, kInk));
        s.push_back(Shape::Stroke({{side * 0.42f, 0.58f}, {side * 1.38f, 0.52f}}, 0.035f, kInk));
    }
    s.push_back(Shape::Polygon({{-0.12f, 0.8f}, {0.12f, 0.8f}, {0.0f, 0.66f}}, kPink));
    s.push_back(Shape::Stroke({{-0.2f, 0.5f}, {-0.1f, 0.45f}, {0.0f, 0.52f}, {0.1f, 0.45f}, {0.2f, 0.5f}}, 0.04f, kInk));
    // Stripes on the head.
    for (float x : {-0.25f, 0.0f, 0.25f}) s.push_back(Shape::Stroke({{x, 1.95f}, {x * 1.2f, 1.65f}}, 0.09f, kFurShade));
    return Sprite::FromShapes(std::move(s), "cat");
}

std::shared_ptr<const Sprite> GroundSprite() {
    // Both rectangles start at the same lower corner, but the second is 0.3 lower in height, which
    // leaves a strip of the edge colour along the top. At 14 units wide they run past both sides
    // of a view 11.25 wide.
    return Sprite::FromShapes({Shape::RoundedRect({-7.0f, -3.0f, 14.0f, 6.0f}, 1.2f, kGroundEdge),
                               Shape::RoundedRect({-7.0f, -3.0f, 14.0f, 5.7f}, 1.2f, kGround)},
                              "ground");
}

GameObject* Place(const char* name, Vec3 position, float scale = 1.0f) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalScale({scale, scale, 1.0f});
    return go;
}

// A gentle S from the cat to the kitten, as a finger might draw it.
std::vector<Vec3> DrawnPath(Vec2 from, Vec2 to) {
    std::vector<Vec3> points;
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        Vec2 p = Vec2::Lerp(from, to, t);
        // One full sine turn adds nothing at the ends or in the middle, so the path still starts
        // at `from` and ends at `to`. A quarter of the way along it swings 1.1 to the right, and
        // at three quarters 1.1 to the left.
        p.x += 1.1f * std::sin(t * 2.0f * std::numbers::pi_v<float>);
        points.emplace_back(p.x, p.y, 0.0f);
    }
    return points;
}
// A play button at the bottom of the screen; its click is a trace entry
// ("placeholder", event "PlayClicked"), so scripts can tap it.
void BuildPlayButton() {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    RectTransform& play = RectTransform::Create("ButtonPlay", &canvasObject->transform());
    // Anchors and pivot all sit at the bottom centre, so the button stays centred with its lower
    // edge 120 above the canvas's bottom, whatever the canvas's size.
    play.anchorMin = play.anchorMax = {0.5f, 0.0f};
    play.pivot = {0.5f, 0.0f};
    play.sizeDelta = {480.0f, 150.0f};
    play.SetAnchoredPosition({0.0f, 120.0f});
    auto* picture = play.gameObject().AddComponent<Image>();
    // 16 × 5 has the same proportions as 480 × 150, so the round ends are not stretched. The shape
    // is white so that the colour set next shows unchanged.
    picture->sprite = Sprite::FromShapes({Shape::RoundedRect({0, 0, 16, 5}, 2.5f, Color::White())}, "pill");
    picture->SetColor(kFurShade);
    play.gameObject().AddComponent<Button>()->onClick.AddListener(
        [] { Trace::Record("placeholder", {{"event", "PlayClicked"}}); });

    RectTransform& label = RectTransform::Create("Label", &play.transform());
    // The label fills its parent, so the text follows the button if its size changes.
    label.Stretch();
    auto* text = label.gameObject().AddComponent<Text>();
    text->text = "Play";
    text->fontSize = 72.0f;
    text->bold = true;
    text->SetColor(Color::White());
}
}  // namespace

void PlaceholderScene::Build() {
    GameObject* cameraObject = Place("Main Camera", {0.0f, 0.0f, -10.0f});
    cameraObject->SetTag("MainCamera");
    // Half height 10: the game's base camera, 11.25 × 20 units on a 9:16 screen.
    cameraObject->AddComponent<Camera>()->orthographicSize = 10.0f;

    // The sprite reaches 3 units above its origin, which puts the ground's top at y = -4.5.
    Place("Ground", {0.0f, -7.5f})->AddComponent<SpriteRenderer>(GroundSprite())->sortingOrder = -10;

    auto* title = Place("Title", {0.0f, 6.2f})->AddComponent<TextRenderer>("Whiskerby", 1.4f, kInk);
    title->bold = true;
    auto* subtitle = Place("Subtitle", {0.0f, 5.0f})->AddComponent<TextRenderer>("a cat puzzle", 0.6f, kFurShade);
    subtitle->sortingOrder = 1;

    // Both animals share this one sprite; the kitten is the same picture at half scale, mirrored
    // to face the other way.
    auto cat = CatSprite();
    Place("Cat", {-2.2f, -0.6f})->AddComponent<SpriteRenderer>(cat)->sortingOrder = 2;
    auto* kitten = Place("Kitten", {3.0f, -6.3f}, 0.5f)->AddComponent<SpriteRenderer>(cat);
    kitten->flipX = true;
    kitten->sortingOrder = 2;

    auto* line = Place("Line", {})->AddComponent<LineRenderer>();
    // These are world positions, which works because the line's object sits at the origin. The
    // path starts 2 units below the cat's origin, just under its paws, and ends a little to the
    // left of the kitten's centre.
    std::vector<Vec3> path = DrawnPath({-2.2f, -2.6f}, {2.2f, -6.6f});
    line->SetPositions(path);
    line->startWidth = line->endWidth = 0.3f;
    line->startColor = kFur;
    // The line fades along its length, from opaque at the cat to 55% at the kitten.
    line->endColor = kFur.WithAlpha(0.55f);
    line->numCapVertices = line->numCornerVertices = 4;
    // Above the ground at -10 and below the cats at 2, so the line's ends pass behind them.
    line->sortingOrder = 1;

    BuildPlayButton();
}

}  // namespace App
