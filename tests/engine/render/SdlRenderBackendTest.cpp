/*
 * Draws small scenes on a headless SDL backend and checks what comes back, either as colours read
 * from the frame or as counts of calls and triangles. The suite shares one backend, made before
 * its first test; where none can be made, the tests are skipped with the stored reason. A frame
 * runs BeginFrame, then the draws, then ReadPixels, then Present. Several tests reach the same
 * picture by two routes, a plain one and a faster one, and require them to agree. Positions are
 * pixels of a 1080 by 1920 frame with y growing downwards, while sprites have y upwards and reach
 * pixels through a camera or an Affine2 map.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/FontLocator.h"
#include "engine/render/sdl/SdlRenderBackend.h"

using namespace Engine;

namespace {

constexpr Color kBackground{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kOrange{0.98f, 0.627f, 0.051f, 1.0f};
constexpr Color kGreen{0.81f, 0.89f, 0.65f, 1.0f};

// One headless backend for the suite: creating the GL context is the slow part.
class SdlRenderBackendTest : public ::testing::Test {
protected:
    // A failed Create leaves `backend` null and keeps its message in `reason`, so a machine
    // without a usable renderer skips the tests instead of failing them.
    static void SetUpTestSuite() {
        SdlRenderOptions options;
        options.headless = true;
        std::string error;
        backend = SdlRenderBackend::Create(options, &error);
        if (!backend) reason = error;
    }
    static void TearDownTestSuite() { backend.reset(); }
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, which is why the bodies use
        // `backend` without testing it for null.
        if (!backend) GTEST_SKIP() << "no offscreen SDL renderer: " << reason;
    }
    static std::string TempPng(const char* name) {
        return (std::filesystem::temp_directory_path() / (std::string("whiskerby-render-") + name + ".png")).string();
    }
    // The default tolerance is two steps of an 8-bit channel. Half of 255 is not a whole number,
    // so a blended 0.5 comes back as 127 or 128 and would fail an exact comparison.
    static void ExpectColor(Color actual, Color expected, float tolerance = 2.0f / 255.0f) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
        EXPECT_NEAR(actual.a, expected.a, tolerance);
    }

    // A frame on white drawn by `draw`, and the colour expected at one pixel of it.
    struct ProbeCase {
        const char* name;
        std::function<void()> draw;
        Vec2 probe;
        Color expected;
    };
    // Runs each case in a frame of its own on a white clear. The pixels are read before Present
    // ends the frame. An empty bitmap ends the whole run of cases, since the ASSERT returns from
    // this helper; a wrong colour is reported and the next case still runs.
    static void ExpectProbes(std::span<const ProbeCase> cases) {
        for (const ProbeCase& c : cases) {
            SCOPED_TRACE(c.name);
            backend->BeginFrame(Color::White());
            c.draw();
            Bitmap frame = backend->ReadPixels();
            backend->Present();
            // The backend outlives the case, so a clip set by `draw` is lifted here; left in
            // place, it could cut the drawing of the next case or the next test.
            backend->SetClipRect(std::nullopt);
            ASSERT_FALSE(frame.empty());
            ExpectColor(frame.GetPixel(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.expected);
        }
    }

    // Shared ownership lets a test hand the backend to a World's RenderSystem while the suite
    // keeps it for the tests that follow.
    static inline std::shared_ptr<SdlRenderBackend> backend;
    static inline std::string reason;
};

// Takes the full path from a World through its RenderSystem to an image file and back, where the
// other tests call the backend directly.
TEST_F(SdlRenderBackendTest, HeadlessSceneScreenshotShowsTheSpriteWhereTheCameraPutsIt) {
    World world;
    world.System<RenderSystem>().SetBackend(backend);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = kBackground;
    auto disc = Sprite::FromShapes({Shape::Circle({0, 0}, 1.0f, kOrange)});
    GameObject::Create("disc")->AddComponent<SpriteRenderer>(disc)->transform().SetPosition({1.0f, 2.0f, 0.0f});

    std::string path = TempPng("scene");
    // The request comes before the tick because the screenshot is taken while that frame is
    // rendered; the result is read once the tick is over.
    world.System<RenderSystem>().RequestScreenshot(path);
    world.TickFrames(1);
    ASSERT_EQ(world.System<RenderSystem>().screenshotResult(), true);

    std::string error;
    auto image = SdlRenderBackend::LoadImageFile(path, &error);
    // The file is removed before the assertions, so a failed one cannot leave it in the temporary
    // directory.
    std::remove(path.c_str());
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width(), 1080);
    ASSERT_EQ(image->height(), 1920);
    // Size 5 on 1920 rows: 192 px per unit; (1, 2) lands at pixel (732, 576).
    ExpectColor(image->GetPixel(732, 576), kOrange);
    // The disc's radius of 1 unit is 192 px, so 185 px to the right of its centre is still orange
    // and 200 px is background. Together the two probes pin down the scale as well as the
    // position.
    ExpectColor(image->GetPixel(732 + 185, 576), kOrange);
    ExpectColor(image->GetPixel(732 + 200, 576), kBackground);
    ExpectColor(image->GetPixel(10, 10), kBackground);
}

TEST_F(SdlRenderBackendTest, TranslucentShapesBlendOverWhatIsThere) {
    backend->BeginFrame(Color::White());
    // Half-transparent red over white keeps red at 1 and brings green and blue to 0.5, the colour
    // expected at (200, 200).
    backend->FillRect({100, 100, 200, 200}, Color{1, 0, 0, 0.5f});
    const Vec2 line[] = {{100, 600}, {900, 600}};
    // The line is 40 px wide, so its round cap reaches 20 px beyond the end at x = 100, as far as
    // x = 80. The probe at 90 falls inside it and the one at 75 falls outside.
    backend->DrawPolyline(line, {40, 40, Color{0, 0, 1, 1}, Color{0, 0, 1, 1}, true, true});
    Bitmap frame = backend->ReadPixels();
    backend->Present();
    ASSERT_FALSE(frame.empty());
    ExpectColor(frame.GetPixel(200, 200), {1.0f, 0.5f, 0.5f, 1.0f});
    ExpectColor(frame.GetPixel(90, 600), {0, 0, 1, 1});  // inside the round cap
    ExpectColor(frame.GetPixel(75, 600), Color::White());
}

// A full-frame opaque backdrop drawn first may become the frame's clear;
// the picture must be the same as drawing it, whatever came before it.
TEST_F(SdlRenderBackendTest, AFullFrameBackdropLooksAsIfDrawn) {
    // This hides the file's own kGreen; the backdrop needs a colour far from both the white clear
    // and the red shape.
    constexpr Color kGreen{0.2f, 0.6f, 0.2f, 1.0f};
    constexpr Color kRed{1, 0, 0, 1};
    // Spans -50 to 1130 across and -50 to 1970 down, so it covers the frame with 50 px to spare on
    // every side.
    const Rect whole{-50, -50, 1180, 2020};
    // The comma operator runs the calls in a case from left to right, so the written order is the
    // drawing order. The edge cases probe both sides of a border: a backdrop starting at x = 1
    // leaves column 0 white, and one from -20 with height 1868.3 ends at 1848.3, so row 1847 is
    // green and row 1849 is still the clear. In the clip case the probe at (500, 500) lies outside
    // the 100 px square, so the backdrop must not become the clear of the whole frame.
    const ProbeCase cases[] = {
        {"backdrop then a shape: the backdrop's colour around it",
         [&] { backend->FillRect(whole, kGreen), backend->FillRect({400, 400, 100, 100}, kRed); }, {10, 1900}, kGreen},
        {"backdrop then a shape: the shape over it",
         [&] { backend->FillRect(whole, kGreen), backend->FillRect({400, 400, 100, 100}, kRed); }, {450, 450}, kRed},
        {"a shape then the backdrop: the backdrop hides it",
         [&] { backend->FillRect({400, 400, 100, 100}, kRed), backend->FillRect(whole, kGreen); }, {450, 450}, kGreen},
        {"a translucent backdrop blends over the clear",
         [&] { backend->FillRect(whole, Color{0, 0, 0, 0.5f}); }, {540, 960}, {0.5f, 0.5f, 0.5f, 1}},
        {"a backdrop short of the edge leaves the clear there",
         [&] { backend->FillRect({1, 0, 1080, 1920}, kGreen); }, {0, 500}, Color::White()},
        {"a backdrop short of the edge: itself beside it",
         [&] { backend->FillRect({1, 0, 1080, 1920}, kGreen); }, {1, 500}, kGreen},
        {"a backdrop wider than the frame but short of its foot: the clear below",
         [&] { backend->FillRect({-76, -20, 1232, 1868.3f}, kGreen); }, {540, 1849}, Color::White()},
        {"a backdrop wider than the frame but short of its foot: itself above",
         [&] { backend->FillRect({-76, -20, 1232, 1868.3f}, kGreen); }, {540, 1847}, kGreen},
        {"a short backdrop, then a shape over its edge",
         [&] { backend->FillRect({-76, -20, 1232, 1868}, kGreen), backend->FillRect({0, 1800, 100, 100}, kRed); },
         {50, 1890}, kRed},
        {"a backdrop over a corner of the frame only",
         [&] { backend->FillRect({540, 960, 1000, 1000}, kGreen); }, {100, 100}, Color::White()},
        {"a clip keeps the backdrop inside it",
         [&] { backend->SetClipRect(Rect{0, 0, 100, 100}), backend->FillRect(whole, kGreen); }, {500, 500}, Color::White()},
    };
    ExpectProbes(cases);
}

// Made part of the clear, a backdrop gives the very pixels it gives drawn.
TEST_F(SdlRenderBackendTest, ABackdropFoldedIntoTheClearMatchesItDrawnPixelForPixel) {
    constexpr Color kGreen{0.2f, 0.6f, 0.2f, 1.0f};
    // The edges are chosen to fall between whole pixels, where a clear and a drawn rectangle could
    // round differently. The first ends at 1848.5, the second is inset by fractions on all four
    // sides, and the third starts at 300.5 and leaves a white band above it.
    const Rect backdrops[] = {{-76, -20, 1232, 1868.5f}, {0.5f, 0.25f, 1079, 1919.5f}, {-10, 300.5f, 1100, 1700}};
    for (const Rect& r : backdrops) {
        SCOPED_TRACE(::testing::Message() << r.x << "," << r.y << " " << r.width << "x" << r.height);
        backend->BeginFrame(Color::White());
        backend->FillRect(r, kGreen);
        Bitmap folded = backend->ReadPixels();
        backend->Present();
        backend->BeginFrame(Color::White());
        backend->SetClipRect(std::nullopt);  // the clear goes out first, so the backdrop is drawn
        backend->FillRect(r, kGreen);
        Bitmap drawn = backend->ReadPixels();
        backend->Present();
        ASSERT_EQ(folded.width(), drawn.width());
        // The comparison is exact, without the tolerance of ExpectColor, because even one row
        // rounded the other way would show as a seam.
        EXPECT_TRUE(folded.pixels() == drawn.pixels());
    }
}

// Draws that share a texture and blending are handed to the driver as one
// call; the picture must be the same as drawing each on its own, in order.
TEST_F(SdlRenderBackendTest, GatheredDrawsKeepTheirOrderClipsAndFailures) {
    constexpr Color kRed{1, 0, 0, 1};
    constexpr Color kGreen{0, 1, 0, 1};
    // With a single blue pixel, the texture gives blue wherever it is sampled, so filtering has no
    // part in the result.
    Bitmap pixels(1, 1);
    pixels.SetPixel(0, 0, {0, 0, 1, 1});
    auto blue = Texture::FromBitmap(std::move(pixels));
    const Vec2 picture[4] = {{300, 0}, {500, 0}, {500, 200}, {300, 200}};
    const Vertex bad[3] = {{{0, 0}, kRed, {}}, {{1080, 0}, kRed, {}}, {{0, 1920}, kRed, {}}};
    // Index 7 points past the three vertices, which makes the mesh invalid as a whole; the
    // rectangles drawn before and after it must not be lost with it.
    const int badIndices[3] = {0, 1, 7};
    // Each case puts a change of blending, texture, clip or frame between draws that might
    // otherwise be gathered. Half-transparent blue over red must give (0.5, 0, 0.5), while the
    // reverse order gives plain green. The picture covers rows 0 to 200 and the last shape rows
    // 150 to 200, so row 50 shows blue and row 175 green. In the clip case (100, 100) is outside
    // the later 50 px clip, so the red drawn earlier has to survive there.
    const ProbeCase cases[] = {
        {"translucent over opaque",
         [&] { backend->FillRect({0, 0, 200, 200}, kRed), backend->FillRect({0, 0, 200, 200}, Color{0, 0, 1, 0.5f}); },
         {100, 100}, {0.5f, 0, 0.5f, 1}},
        {"opaque over translucent",
         [&] { backend->FillRect({0, 0, 200, 200}, Color{0, 0, 1, 0.5f}), backend->FillRect({0, 0, 200, 200}, kGreen); },
         {100, 100}, kGreen},
        {"a picture between two shapes: over the first",
         [&] { backend->FillRect({300, 0, 200, 200}, kRed), backend->DrawTexture(*blue, picture),
               backend->FillRect({300, 150, 200, 50}, kGreen); }, {400, 50}, {0, 0, 1, 1}},
        {"a picture between two shapes: under the last",
         [&] { backend->FillRect({300, 0, 200, 200}, kRed), backend->DrawTexture(*blue, picture),
               backend->FillRect({300, 150, 200, 50}, kGreen); }, {400, 175}, kGreen},
        {"a clip set later does not cut what came before",
         [&] { backend->FillRect({0, 0, 200, 200}, kRed), backend->SetClipRect(Rect{0, 0, 50, 50}),
               backend->FillRect({0, 0, 200, 200}, kGreen); }, {100, 100}, kRed},
        {"a broken mesh leaves its neighbours drawn",
         [&] { backend->FillRect({0, 0, 200, 200}, kRed), backend->DrawTriangles(bad, badIndices, nullptr),
               backend->FillRect({0, 100, 200, 100}, kGreen); }, {100, 50}, kRed},
        {"what was drawn before the frame began is cleared",
         [&] { backend->FillRect({0, 0, 200, 200}, kRed), backend->BeginFrame(Color::White()); }, {100, 100}, Color::White()},
    };
    ExpectProbes(cases);
}

TEST_F(SdlRenderBackendTest, DrawsOfOneKindInARowAreOneCall) {
    backend->BeginFrame(Color::White());
    backend->FillRect({0, 0, 100, 100}, Color{1, 0, 0, 1});
    backend->FillRect({200, 0, 100, 100}, Color{0, 1, 0, 1});
    // The translucent rectangle splits the opaque ones into two runs. The last one cannot join the
    // first two without being drawn ahead of it, so three calls remain; four rectangles of two
    // triangles each make the 8.
    backend->FillRect({0, 0, 300, 50}, Color{0, 0, 1, 0.5f});
    backend->FillRect({0, 200, 100, 100}, Color{1, 0, 0, 1});
    backend->Present();
    // The counts are read after Present, once the gathered draws have gone out and the frame is
    // complete.
    EXPECT_EQ(backend->lastFrameStats().calls, 3) << "two opaque, one translucent, one opaque";
    EXPECT_EQ(backend->lastFrameStats().triangles, 8);
}

TEST_F(SdlRenderBackendTest, TexturesAreDrawnWithTheirPixelsAndTint) {
    // The left pixel is red and the right one green, stretched over 400 px. The probes at x = 20
    // and x = 380 stay near the outer ends, away from the middle, where filtering may mix the two.
    Bitmap pixels(2, 1);
    pixels.SetPixel(0, 0, {1, 0, 0, 1});
    pixels.SetPixel(1, 0, {0, 1, 0, 1});
    auto texture = Texture::FromBitmap(std::move(pixels));
    backend->BeginFrame(Color::Black());
    const Vec2 corners[4] = {{0, 0}, {400, 0}, {400, 100}, {0, 100}};
    backend->DrawTexture(*texture, corners, Color{1, 1, 1, 1});
    const Vec2 tinted[4] = {{0, 200}, {400, 200}, {400, 300}, {0, 300}};
    // The tint multiplies each channel, so the red pixel becomes (0.5, 0, 0) while its alpha stays
    // 1.
    backend->DrawTexture(*texture, tinted, Color{0.5f, 0.5f, 0.5f, 1});
    Bitmap frame = backend->ReadPixels();
    backend->Present();
    ExpectColor(frame.GetPixel(20, 50), {1, 0, 0, 1});
    ExpectColor(frame.GetPixel(380, 50), {0, 1, 0, 1});
    ExpectColor(frame.GetPixel(20, 250), {0.5f, 0, 0, 1});
}

// A small picture of overlapping round shapes, like a cat's head.
std::shared_ptr<const Sprite> RoundPicture(Color outline = {0.3f, 0.2f, 0.2f, 1}) {
    // Later shapes cover earlier ones, so the fill leaves a ring of outline between 0.9 and 1.0
    // units from the centre at either side. At 150 px per unit that is 135 to 150 px out, where
    // the tests probe for the outline colour.
    std::vector<Shape> shapes;
    shapes.push_back(Shape::Ellipse({0, 0}, {1.0f, 0.8f}, outline));
    shapes.push_back(Shape::Ellipse({0, 0}, {0.9f, 0.7f}, kOrange));
    shapes.push_back(Shape::Circle({0.4f, 0.2f}, 0.15f, Color::Black()));
    shapes.push_back(Shape::RoundedRect({-0.5f, -0.6f, 1.0f, 0.3f}, 0.1f, Color::White()));
    return Sprite::FromShapes(std::move(shapes), "round");
}

// A vector sprite drawn from its kept picture shows what its shapes show:
// the same colours everywhere but along the edges, which filtering softens.
TEST_F(SdlRenderBackendTest, SpritesFromTheirPicturesLookAsIfDrawnAsShapes) {
    auto round = RoundPicture();
    // A level's ground: one large backdrop under small tufts.
    std::vector<Shape> groundShapes{Shape::Polygon({{-3.5f, -6}, {3.5f, -6}, {3.5f, 6}, {-3.5f, 6}}, kGreen)};
    // The tufts run diagonally from (-3, -5) to (2.5, 3.8), inside the ground and clear of one
    // another, so each can be drawn as a picture of its own.
    for (int i = 0; i < 12; ++i) {
        groundShapes.push_back(Shape::Ellipse({-3.0f + 0.5f * static_cast<float>(i), -5.0f + 0.8f * static_cast<float>(i)},
                                              {0.3f, 0.12f}, Color{0.6f, 0.75f, 0.4f, 1}));
    }
    auto ground = Sprite::FromShapes(std::move(groundShapes), "ground");
    struct Case {
        const char* name;
        const Sprite* sprite;
        Affine2 map;
        Color tint;
        long mostTriangles;  // what the driver may be handed for it
    };
    // The rightmost factor applies first: a sprite point is scaled to 150 px per unit with y
    // flipped, then moved, so (1, 0) lands at (690, 700). In the cases below, a factor added on
    // the right acts on the sprite before it is placed.
    const Affine2 place = Affine2::Translation({540, 700}) * Affine2::Scale({150, -150});
    const long any = 1L << 30;
    // Two triangles are one textured quad, a budget that only drawing from a kept picture can
    // meet, since the shapes need many more. The sprite too large for a picture has no real limit,
    // and the ground is allowed one quad for each of its 12 tufts.
    const Case cases[] = {
        {"upright", round.get(), place, Color::White(), 2},
        {"turned", round.get(), place * Affine2::Rotation(30), Color::White(), 2},
        {"mirrored", round.get(), place * Affine2::Scale({-1, 1}), Color::White(), 2},
        {"tinted", round.get(), place * Affine2::Scale({0.4f, 0.4f}), Color{0.5f, 1, 1, 1}, 2},
        {"too large for one picture: drawn shape by shape", round.get(), place * Affine2::Scale({1.6f, 1.0f}),
         Color::White(), any},
        // The backdrop becomes the clear; each tuft is its own picture.
        {"a large ground: its small shapes from pictures", ground.get(), place, Color::White(), 12 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend->BeginFrame(Color::White());
        // The qualified name calls the base class version, which draws the shapes and serves as
        // the reference. The call below goes to the SDL backend's own DrawSprite, the one under
        // test.
        backend->RenderBackend::DrawSprite(*c.sprite, c.map, c.tint);
        Bitmap shapes = backend->ReadPixels();
        backend->Present();
        backend->BeginFrame(Color::White());
        backend->DrawSprite(*c.sprite, c.map, c.tint);
        Bitmap picture = backend->ReadPixels();
        backend->Present();
        EXPECT_LE(backend->lastFrameStats().triangles, c.mostTriangles);
        ASSERT_EQ(shapes.width(), picture.width());
        int inked = 0, differing = 0;
        // The outermost pixels are left out so that the search through neighbours, one pixel each
        // way, stays inside the bitmap.
        for (int y = 1; y + 1 < shapes.height(); ++y) {
            for (int x = 1; x + 1 < shapes.width(); ++x) {
                const Color want = shapes.GetPixel(x, y);
                if (want == Color::White() || want == kGreen) continue;
                ++inked;
                // An edge pixel: one of its neighbours differs in the shapes' own picture.
                bool edge = false;
                for (int dy = -1; dy <= 1 && !edge; ++dy)
                    for (int dx = -1; dx <= 1 && !edge; ++dx) edge = !(shapes.GetPixel(x + dx, y + dy) == want);
                const Color got = picture.GetPixel(x, y);
                const float off = std::max({std::fabs(got.r - want.r), std::fabs(got.g - want.g), std::fabs(got.b - want.b)});
                // Edge pixels are exempt because filtering may change them; elsewhere a channel
                // may be off by at most three 8-bit steps.
                if (!edge && off > 3.0f / 255.0f) ++differing;
            }
        }
        // Guards against a blank reference, which would agree with anything. It also makes the
        // integer division below allow at least one stray pixel.
        EXPECT_GT(inked, 1000);
        // A stray pixel may sit where the two cut a curve into chords differently.
        EXPECT_LE(differing, inked / 1000) << "of " << inked << " inked pixels";
    }
}

// Faded, the shapes show through one another as they always have.
TEST_F(SdlRenderBackendTest, AFadedSpriteShowsItsShapesThroughOneAnother) {
    auto sprite = RoundPicture();
    const Affine2 place = Affine2::Translation({540, 700}) * Affine2::Scale({150, -150});
    backend->BeginFrame(Color::White());
    // At half opacity each shape is blended by itself instead of the sprite fading as one flat
    // picture, so the outline tints the fill above it. Red is (0.3 + 1) / 2 = 0.65 for the outline
    // over white, then (0.98 + 0.65) / 2 = 0.815 where the fill lies on that.
    backend->DrawSprite(*sprite, place, Color{1, 1, 1, 0.5f});
    // Three units to the right is 450 px, so this copy is centred at (990, 700), where the last
    // probe expects untouched white.
    backend->DrawSprite(*sprite, place * Affine2::Translation({3, 0}), Color{1, 1, 1, 0.0f});
    Bitmap frame = backend->ReadPixels();
    backend->Present();
    // The fill half over the outline, half over white.
    const Color outlineOverWhite{0.65f, 0.6f, 0.6f, 1};
    ExpectColor(frame.GetPixel(500, 680), {(kOrange.r + outlineOverWhite.r) / 2, (kOrange.g + outlineOverWhite.g) / 2,
                                           (kOrange.b + outlineOverWhite.b) / 2, 1}, 3.0f / 255.0f);
    ExpectColor(frame.GetPixel(540 + 145, 700), outlineOverWhite, 3.0f / 255.0f);
    ExpectColor(frame.GetPixel(540 + 450, 700), Color::White());  // faded out: nothing
}

// A picture drawn for the first time mid-frame leaves what the frame shows.
TEST_F(SdlRenderBackendTest, DrawingANewPictureKeepsTheFrameSoFar) {
    constexpr Color kGreen{0.2f, 0.6f, 0.2f, 1.0f};
    // Each case builds a new sprite, so its picture has to be made in the middle of the frame. The
    // sprite covers about x 440 to 640 and y 620 to 780, and the probes lie well away from it, on
    // what was there before. The backdrop ends at y = 1790, so row 1850 must keep the white clear
    // beside it.
    const ProbeCase cases[] = {
        {"the clear", [&] { backend->DrawSprite(*RoundPicture(), Affine2::Translation({540, 700}) * Affine2::Scale({100, -100}), Color::White()); },
         {100, 100}, Color::White()},
        {"a backdrop folded into the clear",
         [&] { backend->FillRect({-10, -10, 1100, 1800}, kGreen);
               backend->DrawSprite(*RoundPicture(), Affine2::Translation({540, 700}) * Affine2::Scale({100, -100}), Color::White()); },
         {100, 100}, kGreen},
        {"the band beside a folded backdrop",
         [&] { backend->FillRect({-10, -10, 1100, 1800}, kGreen);
               backend->DrawSprite(*RoundPicture(), Affine2::Translation({540, 700}) * Affine2::Scale({100, -100}), Color::White()); },
         {100, 1850}, Color::White()},
        {"a shape drawn before",
         [&] { backend->FillRect({0, 0, 200, 200}, Color{1, 0, 0, 1});
               backend->DrawSprite(*RoundPicture(), Affine2::Translation({540, 700}) * Affine2::Scale({100, -100}), Color::White()); },
         {100, 100}, Color{1, 0, 0, 1}},
    };
    ExpectProbes(cases);
}

// More pictures than the atlas holds: it starts over, and every sprite still
// shows, in its own colour, in the frame it is drawn in.
TEST_F(SdlRenderBackendTest, ManyLargeSpritesOutgrowTheAtlasAndStillDraw) {
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        // Red rises by 1/40 from one sprite to the next, over six 8-bit steps and so more than the
        // tolerance of three. A sprite shown with its neighbour's picture would therefore fail the
        // outline probe.
        const Color outline{static_cast<float>(i) / 40.0f, 0.2f, 0.2f, 1};
        auto sprite = RoundPicture(outline);
        backend->BeginFrame(Color::White());
        backend->DrawSprite(*sprite, Affine2::Translation({540, 700}) * Affine2::Scale({200, -200}), Color::White());
        Bitmap frame = backend->ReadPixels();
        backend->Present();
        // At 200 px per unit the outline ring lies 180 to 200 px from the centre, so 190 is in the
        // middle of it.
        ExpectColor(frame.GetPixel(540 + 190, 700), outline, 3.0f / 255.0f);
        ExpectColor(frame.GetPixel(540, 700), kOrange);
    }
}

TEST_F(SdlRenderBackendTest, TextDrawsInkAndMeasuresWithTheSystemFont) {
    if (!FontLocator::Find(false)) GTEST_SKIP() << "no DejaVu Sans installed";
    Vec2 one = backend->MeasureText("W", 64, false);
    Vec2 two = backend->MeasureText("WW", 64, false);
    EXPECT_GT(one.x, 20.0f);
    // Twice the letter should be about twice the width; the 3 px leave room for spacing and
    // rounding.
    EXPECT_NEAR(two.x, 2.0f * one.x, 3.0f);
    EXPECT_GT(backend->MeasureText("W\nW", 64, false).y, 1.8f * one.y);

    backend->BeginFrame(Color::White());
    TextStyle style;
    style.size = 120;
    style.color = Color::Black();
    backend->DrawText("Whiskerby", {540, 960}, style);
    Bitmap frame = backend->ReadPixels();
    backend->Present();
    int ink = 0;
    // Counts dark pixels in a box of 800 by 160 px centred on the anchor, so text placed far from
    // it finds too little ink. The probe 260 px above the anchor then checks that the rest stayed
    // white.
    for (int y = 880; y < 1040; ++y) {
        for (int x = 140; x < 940; ++x) ink += frame.GetPixel(x, y).r < 0.5f ? 1 : 0;
    }
    EXPECT_GT(ink, 5000) << "the text left dark pixels round its anchor";
    ExpectColor(frame.GetPixel(540, 700), Color::White());
}

TEST_F(SdlRenderBackendTest, MissingOrBrokenImagesGiveAnErrorNotACrash) {
    std::string error;
    EXPECT_FALSE(SdlRenderBackend::LoadImageFile("/nonexistent/picture.png", &error));
    // The message has to name the path, so that whoever reads it can tell which image failed.
    EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos);
    std::string junk = TempPng("junk");
    if (FILE* f = std::fopen(junk.c_str(), "wb")) {
        std::fputs("not a png", f);
        std::fclose(f);
    }
    EXPECT_EQ(backend->LoadTexture(junk), nullptr);
    std::remove(junk.c_str());
    // A FIFO under an image's name is refused at once instead of blocking the load.
    const std::string fifo = TempPng("fifo");
    // mkfifo fails if the name is already taken, so the FIFO must be removed at the end for the
    // next run to pass.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(SdlRenderBackend::LoadImageFile(fifo, &error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    std::remove(fifo.c_str());
    EXPECT_FALSE(SdlRenderBackend::SaveImageFile(Bitmap(4, 4), "/nonexistent/dir/out.png", &error));
}

}  // namespace
