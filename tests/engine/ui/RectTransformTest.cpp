/*
 * Checks how anchors, pivot, size delta and canvas scale turn into rectangles on the screen, and
 * how transform moves, tweens, sibling order and a camera canvas affect them. Most tests build a
 * rectangle on the shared canvas and compare its screen rectangle or corners with numbers worked
 * out by hand. The reference size is 1080 × 1920, so at that screen size a canvas unit is one
 * pixel. After a backend resize a tick lets the canvas take its new size. Screen rectangles have y
 * upwards from the bottom, while colour probes have y downwards from the top.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tw.h"
#include "engine/ui/UiTween.h"

using namespace Engine;

namespace {

// The scale is in pixels per canvas unit, and the canvas size is the screen size divided by it. A
// match of 0 follows the width alone, 1 the height alone.
struct ScaleCase {
    Vec2 screen;
    float match;
    float scale;
    Vec2 canvasSize;
};

TEST(CanvasScale, MatchesWidthOrHeightInLogSpace) {
    const ScaleCase cases[] = {
        {{1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
        {{540, 960}, 0.0f, 0.5f, {1080, 1920}},
        {{1080, 2340}, 0.0f, 1.0f, {1080, 2340}},   // a tall phone gains height
        {{1536, 2048}, 0.0f, 1536.0f / 1080.0f, {1080, 1440}},
        {{1536, 2048}, 1.0f, 2048.0f / 1920.0f, {1440, 1920}},
        {{2160, 1920}, 0.5f, std::sqrt(2.0f), {2160 / std::sqrt(2.0f), 1920 / std::sqrt(2.0f)}},
    };
    for (const ScaleCase& c : cases) {
        // At match 0.5 the two ratios are averaged as logarithms. A 2160 × 1920 screen has ratios
        // 2 and 1, which give the square root of 2, about 1.414, where a plain average would give
        // 1.5.
        float s = Canvas::ScaleFor(c.screen, {1080, 1920}, c.match);
        EXPECT_NEAR(s, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
        ExpectNear(c.screen / s, c.canvasSize, 0.05f);
    }
    EXPECT_EQ(Canvas::ScaleFor({0, 0}, {1080, 1920}, 0.0f), 1.0f);  // no screen yet: no division by zero
}

TEST_F(UiTest, AnchorsAndPivotPlaceTheRectangleUnderTheCanvasScale) {
    backend->Resize(540, 960);  // half the reference: every canvas unit is half a pixel
    world.TickFrames(1);
    // A header across the top, 200 units tall, with a 100-unit icon 20 units in from its right end.
    RectTransform& header = Ui("Header", canvasObject->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 200});
    RectTransform& icon = Ui("Icon", header.transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {100, 100}, {-20, 0});
    ExpectNear(header.size(), {1080, 200});
    Rect h = header.ScreenRect();
    // The header's 200 units are 100 pixels at scale 0.5, so its lower edge is 100 below the
    // screen's top at 960.
    ExpectNear({h.x, h.y}, {0, 960 - 100});
    ExpectNear(h.size(), {540, 100});
    Rect i = icon.ScreenRect();
    // The icon's pivot is the middle of its right edge, so the offset of -20 units puts that edge
    // 10 pixels in from the right.
    ExpectNear({i.xMax(), i.center().y}, {540 - 10, 960 - 50});
    ExpectNear(i.size(), {50, 50});
    // The world position of an overlay UI object is its screen position.
    ExpectNear(icon.transform().position().xy(), {540 - 10, 960 - 50});
}

TEST_F(UiTest, StretchedRectanglesKeepTheirInsets) {
    RectTransform& panel = Ui("Panel", canvasObject->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100});
    // Between stretched anchors the size delta is added to the parent's size: 1080 - 40 and 1920 -
    // 100. The centred pivot splits the loss evenly, giving insets of 20 and 50.
    ExpectNear(panel.size(), {1040, 1820});
    Rect r = panel.ScreenRect();
    ExpectNear({r.x, r.y}, {20, 50});
}

TEST_F(UiTest, AParentResizeKeepsTheAnchoredPositionFromTheAnchor) {
    RectTransform& coin = Ui("Coin", canvasObject->transform(), {0, 1}, {0, 1}, {0, 1}, {80, 80}, {30, -40});
    // The offset leads to the coin's top-left corner, so its centre is half of 80 further on: 30 +
    // 40 from the left and 40 + 40 from the top.
    ExpectNear(coin.ScreenRect().center(), {70, 1920 - 80});
    backend->Resize(1080, 2340);  // a taller phone: the canvas grows, the coin stays at the top
    world.TickFrames(1);
    ExpectNear(coin.anchoredPosition(), {30, -40});
    ExpectNear(coin.ScreenRect().center(), {70, 2340 - 80});
}

TEST_F(UiTest, ADirectTransformMoveReadsBackAsAnAnchoredPosition) {
    RectTransform& label = Ui("Label", canvasObject->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {100, 50},
                              {0, -300});
    label.transform().SetPosition({540 + 25, 1920 - 250, 0});  // world = screen on an overlay canvas
    // The anchor is the top centre at (540, 1920), and the anchored position is the pivot's
    // distance from there.
    ExpectNear(label.anchoredPosition(), {25, -250});
    world.TickFrames(1);  // a layout pass keeps the move
    ExpectNear(label.anchoredPosition(), {25, -250});
    ExpectNear(label.transform().position().xy(), {565, 1670});
}

TEST_F(UiTest, AnchoredPositionTweensMoveTheObject) {
    RectTransform& toggle = Centered("Toggle", {100, 100});
    Tw::AnchorPosY(toggle, -140, 0.5f).SetEase(Ease::Linear);
    world.TickSeconds(0.25);
    // Half of the linear tween's time has passed, so it is about half of -140; the tolerance
    // leaves room for frame steps.
    EXPECT_NEAR(toggle.anchoredPosition().y, -70, 3);
    world.TickSeconds(0.5);
    EXPECT_FLOAT_EQ(toggle.anchoredPosition().y, -140);
    EXPECT_FLOAT_EQ(toggle.transform().localPosition().y, -140);
}

TEST_F(UiTest, ScaleAndRotationTurnTheRectangleAboutItsPivot) {
    // The pivot is the bottom-left corner and sits at the screen's centre, so scaling and turning
    // leave that corner where it is.
    RectTransform& bar = Ui("Bar", canvasObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    bar.transform().SetLocalScale({2, 2, 1});
    Vec2 c[4];
    bar.GetScreenCorners(c);
    ExpectNear(c[0], {540, 960});  // the pivot stays put
    // Corner 0 is the bottom left, 2 the top right and 3 the bottom right. At scale 2 the far
    // corner is 400 right and 200 up.
    ExpectNear(c[2], {540 + 400, 960 + 200});
    bar.transform().SetLocalScale({1, 1, 1});
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    bar.GetScreenCorners(c);
    ExpectNear(c[3], {540, 960 + 200});  // bottom-right turned a quarter to the left
}

TEST_F(UiTest, SiblingOrderIsDrawingOrder) {
    RectTransform& back = Centered("Back", {200, 200});
    RectTransform& front = Centered("Front", {200, 200});
    AddImage(back, {1, 0, 0, 1});
    AddImage(front, {0, 0, 1, 1});
    world.TickFrames(1);
    EXPECT_EQ(backend->ColorAt({545, 950}), Color(0, 0, 1, 1));
    // The last sibling is drawn last and so covers the others where they overlap.
    back.transform().SetAsLastSibling();
    world.TickFrames(1);
    EXPECT_EQ(backend->ColorAt({545, 950}), Color(1, 0, 0, 1));
}

TEST_F(UiTest, CameraCanvasPutsUiWorldPositionsInWorldUnits) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    // The value is half the view's height: 19.2 units for 1920 pixels.
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;  // 100 pixels per unit
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    RectTransform& coin = Ui("Coin", canvasObject->transform(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {100, 100}, {-90, -60});
    world.TickFrames(1);
    ExpectNear(coin.ScreenCenter(), {990, 1860});
    // World positions are measured from the camera's centre: (990 - 540) / 100 = 4.5 and (1860 -
    // 960) / 100 = 9.
    ExpectNear(coin.transform().position().xy(), {4.5f, 9.0f}, 1e-3f);
    // and it is drawn where the screen says
    AddImage(coin, {0, 1, 0, 1});
    world.TickFrames(1);
    // The probe flips y for the backend: 1920 - 1860 = 60 is the coin's centre, and 55 is slightly
    // above it.
    EXPECT_EQ(backend->ColorAt({995, 1920 - 1860 - 5}), Color(0, 1, 0, 1));
}

}  // namespace
