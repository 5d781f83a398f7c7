/*
 * Checks what images, text, groups and masks send to the backend once a frame has been drawn. The
 * tests build rectangles under the fixture's shared canvas, set component fields, tick the world
 * so that layout and drawing run, and then probe the backend by pixel colour, covered area,
 * triangles or labels. Font fitting and native size are the exceptions: they are called directly
 * and need no frame. Backend pixels count y downwards from the top, while raycasts take screen
 * positions with y upwards, so a point off the middle line has two different y values.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "UiTestSupport.h"
#include "engine/render/Shape.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

// The image's own alpha is multiplied by each group above it: 0.8 × 0.5 × 0.5 = 0.2. When the
// inner group ignores its parents, only its own factor remains: 0.8 × 0.5 = 0.4.
TEST_F(UiTest, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform& outer = Centered("Outer", {400, 400});
    outer.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform& inner = Centered("Inner", {400, 400}, {}, &outer.transform());
    auto* innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    RectTransform& picture = Centered("Picture", {200, 200}, {}, &inner.transform());
    AddImage(picture, {1, 0, 0, 0.8f});
    world.TickFrames(1);
    // ColorAt gives an empty result where nothing was drawn, so this assertion has to stop the
    // test before the next line dereferences it.
    ASSERT_TRUE(backend->ColorAt({545, 950}));
    EXPECT_NEAR(backend->ColorAt({545, 950})->a, 0.2f, 1e-5f);
    innerGroup->ignoreParentGroups = true;
    world.TickFrames(1);
    EXPECT_NEAR(backend->ColorAt({545, 950})->a, 0.4f, 1e-5f);
    innerGroup->alpha = 0.0f;  // fully faded: nothing drawn
    world.TickFrames(1);
    EXPECT_FALSE(backend->ColorAt({545, 950}));
}

TEST_F(UiTest, TextAlphaAndPlacementFollowGroupAndAlignment) {
    RectTransform& box = Centered("Counter", {300, 100});
    box.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* text = box.gameObject().AddComponent<Text>();
    text->text = "12,345";
    text->fontSize = 50;
    text->alignment = TextAnchor::MiddleRight;
    world.TickFrames(1);
    // Stops here if the label is missing, because the next line indexes the list.
    ASSERT_EQ(backend->labels.size(), 1u);
    const auto& label = backend->labels[0];
    EXPECT_EQ(label.text, "12,345");
    // Right alignment puts the label's anchor on the right edge of the box, half of its 300 width
    // from the centre at 540. The backend then only needs the point and the alignment to place the
    // text.
    ExpectNear(label.anchor, {540 + 150, 960});
    EXPECT_EQ(label.style.align, TextAlign::Right);
    EXPECT_FLOAT_EQ(label.style.size, 50);
    EXPECT_FLOAT_EQ(label.style.color.a, 0.5f);
}

TEST_F(UiTest, BestFitShrinksTextToItsBox) {
    RectTransform& box = Centered("Counter", {110, 100});
    auto* text = box.gameObject().AddComponent<Text>();
    text->text = "1234";  // 4 × 0.55 × 50 = 110 wide at size 50
    text->fontSize = 100;
    text->bestFit = true;
    // The width is the limit here: 110 / (4 × 0.55) = 50, well under the requested 100.
    EXPECT_NEAR(text->FittedFontSize(*backend), 50, 1e-3f);
    text->minFontSize = 80;
    // The minimum wins over the fit. At size 80 the text is 4 × 0.55 × 80 = 176 wide and overflows
    // its 110 box.
    EXPECT_NEAR(text->FittedFontSize(*backend), 80, 1e-3f);
}

// One fill setting and what it should show. The share equals the amount except where the amount is
// out of range, as 1.5 counts as 1. A point is probed only when its part exists, so {0, 0} stands
// in for a filled point at share 0 and for an empty point at share 1.
struct FillCase {
    const char* what;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float share;  // of the full area
    Vec2 filledPoint, emptyPoint;  // backend pixels
};

TEST_F(UiTest, FillAmountShowsThatShareOfTheImage) {
    // A 400 × 200 image centred on the screen: backend x 340..740, y 860..1060.
    const FillCase cases[] = {
        {"left half", Image::FillMethod::Horizontal, 0, true, 0.5f, 0.5f, {400, 960}, {700, 960}},
        {"right quarter", Image::FillMethod::Horizontal, 1, true, 0.25f, 0.25f, {730, 960}, {500, 960}},
        {"bottom 30%", Image::FillMethod::Vertical, 0, true, 0.3f, 0.3f, {540, 1050}, {540, 900}},
        {"top 30%", Image::FillMethod::Vertical, 1, true, 0.3f, 0.3f, {540, 870}, {540, 1050}},
        // Clockwise from the bottom: the lower-left quarter comes first.
        {"radial quarter", Image::FillMethod::Radial360, 0, true, 0.25f, 0.25f, {440, 1040}, {640, 1040}},
        {"radial anticlockwise", Image::FillMethod::Radial360, 0, false, 0.25f, 0.25f, {640, 1040}, {440, 1040}},
        {"radial three quarters", Image::FillMethod::Radial360, 0, true, 0.75f, 0.75f, {640, 880}, {640, 1040}},
        {"empty", Image::FillMethod::Horizontal, 0, true, 0.0f, 0.0f, {0, 0}, {540, 960}},
        {"over full", Image::FillMethod::Radial360, 0, true, 1.5f, 1.0f, {545, 950}, {0, 0}},
    };
    RectTransform& bar = Centered("Bar", {400, 200});
    Image& image = AddImage(bar, {0, 1, 0, 1});
    image.type = Image::Type::Filled;
    // One image serves all the cases, so each pass sets all four fill fields; a field left out
    // would carry over from the case before.
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        world.TickFrames(1);
        // A quarter of the radial fill is exactly one quadrant of the rectangle, 200 × 100 = 20000
        // pixels, since the sweep starts at the bottom centre and turns 90 degrees about the
        // middle. Three quarters leave only the lower-right quadrant empty.
        EXPECT_NEAR(backend->Area(), 400.0f * 200.0f * c.share, 1.0f);
        if (c.share > 0.0f) {
            EXPECT_TRUE(backend->ColorAt(c.filledPoint));
        }
        if (c.share < 1.0f) {
            EXPECT_FALSE(backend->ColorAt(c.emptyPoint));
        }
    }
}

TEST_F(UiTest, AFilledVectorSpriteKeepsItsShape) {
    // A disc cut to its left half covers half the disc, not half the rectangle.
    auto disc = Sprite::FromShapes({Shape::Circle({0, 0}, 1.0f, Color::White())}, "disc");
    RectTransform& rect = Centered("Progress", {200, 200});
    Image& image = AddImage(rect);
    image.sprite = disc;
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    world.TickFrames(1);
    // The unit disc is scaled to radius 100, so half of it is about 15708 pixels, against 20000
    // for half the rectangle. The tolerance of 150 is far smaller than that gap.
    EXPECT_NEAR(backend->Area(), std::numbers::pi_v<float> * 100 * 100 / 2, 150.0f);
}

TEST_F(UiTest, NativeSizeIsTheSpriteSizeInReferencePixels) {
    auto coin = Sprite::FromShapes({Shape::Circle({0, 0}, 0.4f, Color::White())}, "coin");
    RectTransform& rect = Centered("Coin", {10, 10});
    Image& image = AddImage(rect);
    image.SetNativeSize();  // no sprite: nothing to size to
    ExpectNear(rect.size(), {10, 10});
    image.sprite = coin;
    image.SetNativeSize();
    // The disc is 0.8 units across and becomes 80 wide, which is 100 reference pixels for a unit.
    ExpectNear(rect.size(), {80, 80});
    // Under stretching anchors the size delta makes up the difference.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 0};
    image.SetNativeSize();
    ExpectNear(rect.size(), {80, 80});
    // With anchors at both sides the width is the parent's 1080 plus the size delta, so a width of
    // 80 needs a delta of -1000.
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, 80 - 1080);
}

TEST_F(UiTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    auto wide = Sprite::FromShapes({Shape::Polygon({{0, 0}, {2, 0}, {2, 1}, {0, 1}}, Color::White())}, "wide");
    RectTransform& rect = Centered("Thumb", {200, 200});
    Image& image = AddImage(rect);
    image.sprite = wide;
    image.preserveAspect = true;
    world.TickFrames(1);
    // The sprite is twice as wide as it is tall, so the 200 square holds it at 200 × 100, centred
    // on backend y 910..1010.
    EXPECT_NEAR(backend->Area(), 200 * 100, 1.0f);
    // Backend y 890 is inside the rectangle, which starts at 860, but above the fitted picture.
    EXPECT_FALSE(backend->ColorAt({540, 960 - 70}));
}

TEST_F(UiTest, AMaskClipsWhatIsBelowIt) {
    RectTransform& viewport = Centered("Viewport", {400, 400});
    viewport.gameObject().AddComponent<RectMask2D>();
    RectTransform& cell = Centered("Cell", {100, 100}, {0, 180}, &viewport.transform());  // screen y 1090..1190
    AddImage(cell);
    world.TickFrames(1);
    // The cell still arrives as two whole triangles. The mask travels with them as a clip
    // rectangle instead of cutting their corners.
    ASSERT_EQ(backend->triangles.size(), 2u);
    ASSERT_TRUE(backend->triangles[0].clip);
    // The clip is in backend pixels: the viewport's top at screen y 1160 becomes 1920 - 1160 =
    // 760.
    EXPECT_EQ(*backend->triangles[0].clip, Rect(340, 760, 400, 400));
    // and taps outside the mask do not reach the cell
    EXPECT_EQ(events().Raycast({540, 1175}), nullptr);  // above the viewport's top at 1160
    EXPECT_NE(events().Raycast({540, 1100}), nullptr);
}

}  // namespace
