/*
 * The tests check an orthographic camera's conversions between world, screen and backend pixels,
 * and how the main camera and the safe area are chosen. MakeCamera puts a tagged camera into the
 * fixture's World, whose size of 1080 × 1920 the expected numbers rest on. Screen points count y
 * from the bottom and carry the distance from the camera in z. Conversions are mostly checked in
 * both directions, so an error in one cannot hide.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

using namespace Engine;

namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera* MakeCamera(Vec3 position = {0.0f, 0.0f, -10.0f}, float size = 5.0f) {
        GameObject* go = GameObject::Create("Main Camera");
        // The tag is what Camera::main prefers, so a camera made here wins over an enabled one
        // without it.
        go->SetTag("MainCamera");
        go->transform().SetPosition(position);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
    World world;  // its null backend is 1080 × 1920
};

// It compares by component, with a tolerance for the rounding of float matrices.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, ScreenCornersOfSizeFiveAtReferenceResolution) {
    Camera* cam = MakeCamera();
    EXPECT_EQ(cam->pixelWidth(), 1080);
    EXPECT_EQ(cam->pixelHeight(), 1920);
    // 1080 / 1920 = 0.5625, the 9/16 used in the corner cases below.
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
    struct Case {
        Vec3 screen;
        Vec3 world;
    };
    // Screen origin is the bottom-left corner; half width = 5 × 9/16.
    const Case cases[] = {
        {{0, 0, 10}, {-2.8125f, -5.0f, 0.0f}},
        {{1080, 0, 10}, {2.8125f, -5.0f, 0.0f}},
        {{0, 1920, 10}, {-2.8125f, 5.0f, 0.0f}},
        {{1080, 1920, 10}, {2.8125f, 5.0f, 0.0f}},
        {{540, 960, 10}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        // With the camera at z = -10, a screen z of 10 lands on the world plane z = 0. The half
        // height is the size, 5, and the half width 5 × 0.5625 = 2.8125.
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, ScreenToWorldRoundTripsWithAMovedTurnedCamera) {
    Camera* cam = MakeCamera({3.0f, -2.0f, -10.0f}, 7.5f);
    cam->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    // The points differ in z as well: seen from -10, their depths are 10, 11, 10 and 7. The turn
    // is about the z axis and leaves these as they are.
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{3, -2, 1}, Vec3{-4.5f, 8.25f, 0}, Vec3{10, 10, -3}}) {
        Vec3 screen = cam->WorldToScreenPoint(p);
        ExpectNear(cam->ScreenToWorldPoint(screen), p);
        // Backend pixels are the same point with y counted from the top.
        Vec2 px = cam->WorldToPixels().Apply(p.xy());
        EXPECT_NEAR(px.x, screen.x, 1e-2f);
        EXPECT_NEAR(px.y, 1920.0f - screen.y, 1e-2f);
    }
    // The middle of the screen at depth 0 is the camera's own position, whatever its turn.
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 0}), {3.0f, -2.0f, -10.0f});
}

TEST_F(CameraTest, ZeroSizeDoesNotDivideByZero) {
    // A view of no height would make both the scale to pixels and its inverse break down; the
    // results only have to be finite.
    Camera* cam = MakeCamera({0, 0, -10}, 0.0f);
    Vec3 p = cam->ScreenToWorldPoint({100, 100, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_TRUE(std::isfinite(cam->pixelsPerUnit()));
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* untagged = GameObject::Create("other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), untagged);
    Camera* tagged = MakeCamera();
    EXPECT_EQ(Camera::main(), tagged);
    // A disabled camera does not count even with the tag, so the choice falls back to the untagged
    // one.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
    GameObject::Destroy(&untagged->gameObject());
    // The destroyed object is gone once the frame has run. The tagged camera still exists but is
    // disabled, so no main camera remains.
    world.TickFrames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, SafeAreaIsTheWholeScreenUntilSet) {
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
    Screen::SetSafeArea(Rect{0, 60, 1080, 1780});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 60, 1080, 1780}));
    // An empty optional takes the setting back, and the area again follows the screen's size.
    Screen::SetSafeArea(std::nullopt);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 1920}));
}

}  // namespace
