/*
 * The tests build scenes of sprites, lines and text, run a frame and check what reached the
 * backend. RenderersTest records triangles and asks what covers a chosen point;
 * RenderSystemFrameTest uses the null backend for text, clear colour, frame counts and
 * screenshots. Changes to a component show after the next Frame, so the tests change, draw and
 * then look. Px turns world units into pixels for the camera at its starting place, also where a
 * test has moved that camera.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RecordingBackend.h"

using namespace Engine;

namespace {

constexpr Color kOrange{1.0f, 0.5f, 0.0f, 1.0f};

// A camera of size 5 at the origin: 192 pixels per unit, world (0, 0) at pixel (540, 960).
class RenderersTest : public ::testing::Test {
protected:
    RenderersTest() {
        world.System<RenderSystem>().SetBackend(backend);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
    }
    // World y points up and pixel y down, hence the minus. The extra 0.01 moves the sample off
    // lines such as a square's diagonal, where a point could count for both triangles or neither.
    // Px(1, 2) gives (732.01, 576.01).
    static Vec2 Px(float x, float y) { return {540.0f + 192.0f * x + 0.01f, 960.0f - 192.0f * y + 0.01f}; }
    void Frame() { world.TickFrames(1); }

    World world;
    std::shared_ptr<RecordingBackend> backend = std::make_shared<RecordingBackend>();
    Camera* camera = nullptr;
    // One unit wide and high and centred on the object, so it reaches 0.5 to each side and takes
    // two triangles.
    std::shared_ptr<const Sprite> unitSquare =
        Sprite::FromShapes({Shape::Polygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, kOrange)});
};

TEST_F(RenderersTest, SpriteIsPlacedByItsTransformAndTintedByItsColour) {
    auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>(unitSquare, Color{0.5f, 1.0f, 1.0f, 0.5f});
    r->transform().SetPosition({1.0f, 2.0f, 0.0f});
    r->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    Frame();
    // Scaled to 2 × 1 and centred on (1, 2), the square covers x from 0 to 2 and y from 1.5 to
    // 2.5. The three samples lie just inside the right edge, just outside it and just above the
    // top.
    EXPECT_EQ(backend->Coverage(Px(1.9f, 2.0f)), 1);
    EXPECT_EQ(backend->Coverage(Px(2.1f, 2.0f)), 0);
    EXPECT_EQ(backend->Coverage(Px(1.0f, 2.6f)), 0);
    auto color = backend->ColorAt(Px(1.0f, 2.0f));
    ASSERT_TRUE(color);
    // Shape colour and tint are multiplied by channel: (1, 0.5, 0, 1) × (0.5, 1, 1, 0.5) = (0.5,
    // 0.5, 0, 0.5).
    EXPECT_EQ(*color, (Color{0.5f, 0.5f, 0.0f, 0.5f}));
}

TEST_F(RenderersTest, FlipMirrorsAboutTheObjectAndTilingRepeatsWholeTiles) {
    // The shape lies wholly to the right of the object's origin, from 0 to 1, so mirroring about
    // that origin moves it to -1 to 0. A flip about the shape's own middle would change nothing
    // visible.
    auto rightHalf = Sprite::FromShapes({Shape::Polygon({{0.0f, -0.5f}, {1.0f, -0.5f}, {1.0f, 0.5f}, {0.0f, 0.5f}}, kOrange)});
    auto* r = GameObject::Create("flip")->AddComponent<SpriteRenderer>(rightHalf);
    r->flipX = true;
    Frame();
    EXPECT_EQ(backend->Coverage(Px(-0.5f, 0.0f)), 1);
    EXPECT_EQ(backend->Coverage(Px(0.5f, 0.0f)), 0);

    r->sprite = unitSquare;
    r->flipX = false;
    r->drawMode = SpriteDrawMode::Tiled;
    // A height of 3 holds three tiles of one unit, centred on the object: y from -1.5 to 1.5,
    // which is why 1.4 is covered and 1.6 is not.
    r->size = {1.0f, 3.0f};
    Frame();
    EXPECT_EQ(backend->triangles.size(), 6u) << "three tiles of two triangles";
    EXPECT_EQ(backend->Coverage(Px(0.0f, 1.4f)), 1);
    EXPECT_EQ(backend->Coverage(Px(0.0f, 1.6f)), 0);
    r->size = {1.0f, 0.0f};
    Frame();
    EXPECT_TRUE(backend->triangles.empty()) << "no size, no tiles";
}

// An invisible shape that only spaces the tiles (as the hint's paw tile has)
// sets the tile size but is not drawn: blended at zero alpha it would only cost pixels.
TEST_F(RenderersTest, AnInvisibleSpacerSizesTheTilesWithoutBeingDrawn) {
    // The clear square is one unit wide and sets the spacing; the orange one is 0.2 wide and is
    // the part that shows. Tiles sized by the orange square alone would stand 0.2 apart.
    auto spaced = Sprite::FromShapes({Shape::Polygon({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, Color::Clear()),
                                      Shape::Polygon({{-0.1f, -0.1f}, {0.1f, -0.1f}, {0.1f, 0.1f}, {-0.1f, 0.1f}}, kOrange)});
    auto* r = GameObject::Create("paws")->AddComponent<SpriteRenderer>(spaced);
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {1.0f, 3.0f};
    Frame();
    EXPECT_EQ(backend->triangles.size(), 6u) << "three visible squares, no spacers";
    for (float y : {-1.0f, 0.0f, 1.0f}) EXPECT_EQ(backend->Coverage(Px(0.05f, y)), 1) << "a tile every unit: " << y;
    // This lies inside the spacer, which reaches to 0.5, but outside the orange square, which ends
    // at 0.1.
    EXPECT_EQ(backend->Coverage(Px(0.3f, 0.0f)), 0);
}

TEST_F(RenderersTest, LineWidthIsInWorldUnitsAndLocalPointsFollowTheTransform) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->transform().SetPosition({0.0f, 1.0f, 0.0f});
    line->transform().SetLocalScale({3.0f, 3.0f, 1.0f});
    const Vec3 points[] = {{-1, 0, 0}, {1, 0, 0}};
    line->SetPositions(points);
    line->startWidth = line->endWidth = 0.5f;
    // The real width is 0.5 × 2 = 1, so the line reaches 0.5 to each side of its points. That
    // makes 0.45 covered and 0.55 free.
    line->widthMultiplier = 2.0f;
    // The cap continues the line past its last point by half the width, from x = 1 to 1.5; without
    // it the sample at 1.45 would be empty.
    line->numCapVertices = 1;
    Frame();
    EXPECT_EQ(backend->Coverage(Px(0.0f, 0.45f)), 1) << "world space: the points stand where they are";
    EXPECT_EQ(backend->Coverage(Px(0.0f, 0.55f)), 0);
    EXPECT_EQ(backend->Coverage(Px(1.45f, 0.0f)), 1) << "round cap, half of the 1-unit width";

    // From here the object's position and scale count: the ends move to x = -3 and 3, at y = 1.
    // The width stays 1, so the line ends at y = 1.5; scaled by 3 it would reach 2.5 and cover the
    // last sample.
    line->useWorldSpace = false;
    Frame();
    EXPECT_EQ(backend->Coverage(Px(2.9f, 1.0f)), 1) << "local points scaled by 3 and moved up 1";
    EXPECT_EQ(backend->Coverage(Px(0.0f, 1.55f)), 0) << "but the width is not scaled";
}

// A line keeps its triangles between frames; any change to what it covers
// must still show in the very next frame.
TEST_F(RenderersTest, AKeptLineStillShowsEveryChange) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    const Vec3 points[] = {{-1, 0, 0}, {1, 0, 0}};
    line->SetPositions(points);
    line->startWidth = line->endWidth = 0.2f;
    Frame();
    ASSERT_EQ(backend->Coverage(Px(0.0f, 0.0f)), 1);
    // Nothing has changed since the frame before, so this one draws from the kept triangles.
    Frame();
    EXPECT_EQ(backend->Coverage(Px(0.0f, 0.0f)), 1) << "unchanged, drawn again";

    // A change comes with one point that must be covered afterwards and one that must be empty, so
    // that neither a stale line nor an extra copy passes.
    struct Change {
        const char* name;
        std::function<void()> apply;
        Vec2 covered, uncovered;
    };
    // The order matters, as the changes add up. Moving the end puts the line at y = 0.75 for x =
    // 0.5, too far from (0.5, 0.4) for a width of 0.2; the next step's width of 1 then reaches
    // that same point.
    const Change changes[] = {
        // (-1, 0) to (1, 1): through (0, 0.5)
        {"a point moved", [&] { line->SetPosition(1, {1, 1, 0}); }, Px(0.0f, 0.5f), Px(0.5f, 0.4f)},
        {"the width grew", [&] { line->startWidth = line->endWidth = 1.0f; }, Px(0.5f, 0.4f), Px(0.5f, -1.0f)},
        // now through (0, -1.5)
        {"the object moved", [&] { line->transform().SetPosition({0, -2, 0}); }, Px(0.0f, -1.5f), Px(0.0f, 0.5f)},
        // seen from 2 lower, it shows where (0, 0.5) would
        {"the camera moved", [&] { camera->transform().SetPosition({0, -2, -10}); }, Px(0.0f, 0.5f), Px(0.0f, -1.5f)},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        Frame();
        EXPECT_GE(backend->Coverage(c.covered), 1);
        EXPECT_EQ(backend->Coverage(c.uncovered), 0);
    }
    line->endColor = Color{0, 0, 1, 1};
    Frame();
    // A vertex with exactly the new end colour shows that the old colours were not drawn again.
    // The points have not moved, so coverage could not reveal this.
    bool blueEnd = false;
    for (const auto& t : backend->triangles) {
        for (const Vertex& v : t.v) blueEnd = blueEnd || v.color == Color{0, 0, 1, 1};
    }
    EXPECT_TRUE(blueEnd) << "a new colour shows too";
}

// A sprite's laid-out mesh is kept while nothing about it changes; each
// change must still show in the very next frame.
TEST_F(RenderersTest, AKeptSpriteStillShowsEveryChange) {
    auto* r = GameObject::Create("kept")->AddComponent<SpriteRenderer>(unitSquare);
    Frame();
    // The second frame has nothing new to lay out, so the check after it looks at the kept mesh.
    Frame();
    ASSERT_EQ(backend->Coverage(Px(0.3f, 0.3f)), 1) << "unchanged, drawn again";

    auto rightHalf = Sprite::FromShapes({Shape::Polygon({{0.0f, -0.5f}, {1.0f, -0.5f}, {1.0f, 0.5f}, {0.0f, 0.5f}}, kOrange)});
    struct Change {
        const char* name;
        std::function<void()> apply;
        Vec2 covered, uncovered;
    };
    // The changes add up, and Px does not follow the camera. The object moves to x = 2 and shows
    // at 2.3; once the camera is at 2 as well, the sprite is back in the middle of the picture,
    // where the remaining samples lie. flipX stays set for the later steps, which the symmetrical
    // square does not show.
    const Change changes[] = {
        {"the object moved", [&] { r->transform().SetPosition({2, 0, 0}); }, Px(2.3f, 0.0f), Px(0.3f, 0.0f)},
        {"the camera moved", [&] { camera->transform().SetPosition({2, 0, -10}); }, Px(0.3f, 0.0f), Px(2.3f, 0.0f)},
        {"flipped", [&] { r->sprite = rightHalf, r->flipX = true; }, Px(-0.5f, 0.0f), Px(0.5f, 0.0f)},
        {"another sprite", [&] { r->sprite = unitSquare; }, Px(0.3f, 0.0f), Px(0.7f, 0.0f)},
        {"tiled", [&] { r->drawMode = SpriteDrawMode::Tiled, r->size = {1.0f, 3.0f}; }, Px(0.3f, 1.3f), Px(0.3f, 1.7f)},
        {"a tiled size", [&] { r->size = {1.0f, 1.0f}; }, Px(0.3f, 0.3f), Px(0.3f, 1.3f)},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        Frame();
        EXPECT_EQ(backend->Coverage(c.covered), 1);
        EXPECT_EQ(backend->Coverage(c.uncovered), 0);
    }
    // The tint changes no position, so the colour itself is read: (1, 0.5, 0, 1) × (0.5, 1, 1, 1)
    // = (0.5, 0.5, 0, 1).
    r->color = Color{0.5f, 1, 1, 1};
    Frame();
    auto color = backend->ColorAt(Px(0.3f, 0.3f));
    ASSERT_TRUE(color);
    EXPECT_EQ(*color, (Color{0.5f, 0.5f, 0, 1})) << "a new tint shows too";
}

TEST_F(RenderersTest, LinePositionsGuardTheirIndices) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {4, 5, 0});
    // With two points the valid indices are 0 and 1, so this is the first one past the end. The
    // line must not grow to make room for it.
    line->SetPosition(2, {9, 9, 9});  // reported and ignored
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), (Vec3{4, 5, 0}));
    // Points added by SetPositionCount start at zero, and reading outside the range gives zero as
    // well, so the two cannot be told apart by value.
    EXPECT_EQ(line->GetPosition(0), (Vec3{}));
    EXPECT_EQ(line->GetPosition(7), (Vec3{}));
    // A negative count is taken as zero and empties the line.
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
    Frame();  // an empty line draws nothing and does not fail
    EXPECT_TRUE(backend->triangles.empty());
}

TEST_F(RenderersTest, InstantiateCopiesRendererSettings) {
    GameObject* original = GameObject::Create("line");
    auto* line = original->AddComponent<LineRenderer>();
    const Vec3 points[] = {{0, 0, 0}, {1, 1, 0}};
    line->SetPositions(points);
    line->startColor = kOrange;
    line->sortingOrder = 7;
    line->sortingLayerName = "Popup";
    // The object carries two renderers, so the copy has to bring over both with their own
    // settings.
    auto* sprite = original->AddComponent<SpriteRenderer>(unitSquare, kOrange);
    sprite->flipY = true;

    GameObject* copy = GameObject::Instantiate(*original);
    auto* copiedLine = copy->GetComponent<LineRenderer>();
    ASSERT_NE(copiedLine, nullptr);
    EXPECT_EQ(copiedLine->positionCount(), 2);
    EXPECT_EQ(copiedLine->startColor, kOrange);
    EXPECT_EQ(copiedLine->sortingOrder, 7);
    EXPECT_EQ(copiedLine->sortingLayerName, "Popup");
    auto* copiedSprite = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(copiedSprite, nullptr);
    // This compares pointers: the copy uses the same sprite object, not a duplicate of its shapes.
    EXPECT_EQ(copiedSprite->sprite, unitSquare);
    EXPECT_TRUE(copiedSprite->flipY);
}

// This fixture makes no camera, so that a test can also see what a frame does without one.
class RenderSystemFrameTest : public ::testing::Test {
protected:
    RenderSystemFrameTest() { world.System<RenderSystem>().SetBackend(backend); }
    World world;
    std::shared_ptr<NullRenderBackend> backend = std::make_shared<NullRenderBackend>();
};

TEST_F(RenderSystemFrameTest, TextIsSizedByTheCameraAndDrawnAtItsObject) {
    GameObject* cam = GameObject::Create("cam");
    auto* camera = cam->AddComponent<Camera>();
    camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1.0f};
    auto* text = GameObject::Create("title")->AddComponent<TextRenderer>("Whiskerby", 0.5f, kOrange);
    text->transform().SetPosition({1.0f, 0.0f, 0.0f});
    world.TickFrames(1);
    ASSERT_EQ(backend->frame().texts.size(), 1u);
    const auto& drawn = backend->frame().texts[0];
    EXPECT_EQ(drawn.text, "Whiskerby");
    // The camera shows 10 units over 1920 pixels, or 192 per unit, so a text size of 0.5 becomes
    // 96 pixels. The object at x = 1 lands at 540 + 192 = 732, and y = 0 is the middle row, 960.
    EXPECT_NEAR(drawn.style.size, 96.0f, 1e-3f);
    EXPECT_NEAR(drawn.anchor.x, 732.0f, 1e-3f);
    EXPECT_NEAR(drawn.anchor.y, 960.0f, 1e-3f);
    EXPECT_EQ(backend->lastClearColor(), camera->backgroundColor);
}

TEST_F(RenderSystemFrameTest, WithoutACameraOrWhileHiddenNothingOfTheSceneIsDrawn) {
    GameObject::Create("s")->AddComponent<TextRenderer>("hello", 1.0f, kOrange);
    world.TickFrames(1);
    EXPECT_TRUE(backend->frame().texts.empty());
    // Without a camera the text is left out, but the frame is still presented.
    EXPECT_EQ(backend->framesPresented(), 1);

    auto& render = world.System<RenderSystem>();
    render.SetDrawing(false);
    world.TickFrames(3);
    // The three hidden frames add nothing to either count, though the World itself has ticked.
    EXPECT_EQ(backend->framesPresented(), 1);
    EXPECT_EQ(render.framesDrawn(), 1);
}

TEST_F(RenderSystemFrameTest, AScreenshotTheBackendCannotTakeIsReportedAsFailed) {
    auto& render = world.System<RenderSystem>();
    render.RequestScreenshot("/nonexistent/shot.png");
    // There is no answer yet; the request waits for the next drawn frame.
    EXPECT_FALSE(render.screenshotResult().has_value());
    world.TickFrames(1);
    // Comparing with false tells a reported failure from a missing answer, because an empty
    // optional does not equal false.
    EXPECT_EQ(render.screenshotResult(), false);
}

}  // namespace
