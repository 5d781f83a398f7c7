#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRecording.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

using namespace Engine;

namespace {

// A window's world: a camera, a square and a text, drawn only when what they show changes.
class UnchangedFrameTest : public ::testing::Test {
public:
    UnchangedFrameTest() {
        render().SetBackend(backend);
        render().SetSkipUnchanged(true);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        square = GameObject::Create("square")->AddComponent<SpriteRenderer>(
            Sprite::FromShapes({Shape::Circle({0, 0}, 0.5f, Color::White())}), Color{1.0f, 0.5f, 0.0f, 1.0f});
        label = GameObject::Create("label")->AddComponent<TextRenderer>("Level 1", 0.5f, Color::White());
        world.TickFrames(1);
    }
    RenderSystem& render() { return world.System<RenderSystem>(); }
    int Presented() const { return backend->framesPresented(); }

    World world;
    std::shared_ptr<NullRenderBackend> backend = std::make_shared<NullRenderBackend>();
    Camera* camera = nullptr;
    SpriteRenderer* square = nullptr;
    TextRenderer* label = nullptr;
};

TEST_F(UnchangedFrameTest, AStillFrameIsNeitherDrawnNorPresentedAndAChangeDrawsAgain) {
    ASSERT_EQ(Presented(), 1);
    world.TickFrames(5);
    EXPECT_EQ(Presented(), 1);
    EXPECT_EQ(render().framesUnchanged(), 5);
    EXPECT_EQ(render().framesDrawn(), 1);

    square->transform().SetPosition({0.25f, 0, 0});
    world.TickFrames(1);
    EXPECT_EQ(Presented(), 2);
    EXPECT_EQ(backend->frame().drawCalls, 1) << "the replayed frame draws as a direct one";
    ASSERT_EQ(backend->frame().texts.size(), 1u);
    EXPECT_EQ(backend->frame().texts[0].text, "Level 1");
    world.TickFrames(3);
    EXPECT_EQ(Presented(), 2) << "the new picture stands still again";
}

TEST_F(UnchangedFrameTest, WhateverChangesThePictureDrawsTheNextFrame) {
    const struct {
        const char* what;
        std::function<void(UnchangedFrameTest&)> change;
    } cases[] = {
        {"a transform", [](UnchangedFrameTest& t) { t.square->transform().SetLocalScale({2, 2, 1}); }},
        {"a colour field", [](UnchangedFrameTest& t) { t.square->color.a = 0.5f; }},
        {"a text", [](UnchangedFrameTest& t) { t.label->text = "Level 2"; }},
        {"a text's size", [](UnchangedFrameTest& t) { t.label->fontSize = 0.6f; }},
        {"the drawing order", [](UnchangedFrameTest& t) { t.label->sortingOrder = -1; }},
        {"a new object", [](UnchangedFrameTest& t) {
             GameObject::Create("dot")->AddComponent<SpriteRenderer>(t.square->sprite);
         }},
        {"the camera's background", [](UnchangedFrameTest& t) { t.camera->backgroundColor = Color::Black(); }},
        {"the camera moved", [](UnchangedFrameTest& t) { t.camera->transform().SetPosition({1, 0, -10}); }},
        {"asked to (window exposed)", [](UnchangedFrameTest& t) { t.render().Invalidate(); }},
        {"drawing back on (window shown)", [](UnchangedFrameTest& t) {
             t.render().SetDrawing(false);
             t.world.TickFrames(1);
             t.render().SetDrawing(true);
         }},
        {"an object hidden", [](UnchangedFrameTest& t) { t.square->gameObject().SetActive(false); }},
        {"a renderer disabled", [](UnchangedFrameTest& t) { t.label->SetEnabled(false); }},
    };
    // In turn on one world, so a case leaves nothing that hides the next one.
    for (const auto& c : cases) {
        world.TickFrames(1);
        const int before = Presented();
        c.change(*this);
        world.TickFrames(1);
        EXPECT_EQ(Presented(), before + 1) << c.what;
    }
}

TEST_F(UnchangedFrameTest, AScreenshotFrameIsDrawnWhole) {
    world.TickFrames(1);
    const int before = Presented();
    render().RequestScreenshot("");  // the null backend saves nothing, but the frame is drawn
    world.TickFrames(1);
    EXPECT_EQ(Presented(), before + 1);
    EXPECT_EQ(backend->frame().drawCalls, 1);
}

TEST(FrameRecordingTest, ComparesEveryValueAndReplaysTheCallsInOrder) {
    NullRenderBackend target;
    auto record = [&target](FrameRecording& r, float x, std::string text, std::optional<Rect> clip) {
        r.Start(target);
        r.BeginFrame(Color::Black());
        r.FillRect({x, 0, 10, 10}, Color::White());
        r.SetClipRect(clip);
        r.DrawText(text, {5, 5}, TextStyle{});
    };
    FrameRecording a, b;
    record(a, 0, "one", std::nullopt);
    record(b, 0, "one", std::nullopt);
    EXPECT_TRUE(a.SameAs(b));
    record(b, 0.5f, "one", std::nullopt);
    EXPECT_FALSE(a.SameAs(b)) << "a vertex moved";
    record(b, 0, "two", std::nullopt);
    EXPECT_FALSE(a.SameAs(b)) << "a text";
    record(b, 0, "one", Rect{0, 0, 5, 5});
    EXPECT_FALSE(a.SameAs(b)) << "a clip";

    record(b, 0, "one", std::nullopt);
    b.FillCircle({50, 50}, 0.0f, Color::White());             // a shape scaled to nothing
    b.FillRect({0, 0, 20, 20}, Color{1.0f, 1.0f, 1.0f, 0.0f});  // faded out
    EXPECT_TRUE(a.SameAs(b)) << "what covers no pixel is not kept";

    a.Replay(target);
    EXPECT_EQ(target.frame().drawCalls, 1);
    EXPECT_EQ(target.frame().triangles, 2u);
    ASSERT_EQ(target.frame().texts.size(), 1u);
    EXPECT_EQ(target.frame().texts[0].text, "one");
    EXPECT_EQ(target.framesPresented(), 0) << "presenting is the caller's";
}

}  // namespace

namespace {

// A sprite is kept as which sprite, where and in what tint, not as triangles:
// the backend it is replayed on may show it from a kept picture.
TEST(FrameRecordingTest, KeepsASpriteAsItselfItsPlaceAndItsTint) {
    NullRenderBackend target;
    auto circle = Sprite::FromShapes({Shape::Circle({0, 0}, 0.5f, Color::White())});
    auto twin = Sprite::FromShapes({Shape::Circle({0, 0}, 0.5f, Color::White())});
    const Affine2 place = Affine2::Translation({100, 100}) * Affine2::Scale({50, -50});
    auto record = [&target](FrameRecording& r, const Sprite& sprite, const Affine2& map, Color tint) {
        r.Start(target);
        r.BeginFrame(Color::Black());
        r.DrawSprite(sprite, map, tint);
    };
    FrameRecording a, b;
    record(a, *circle, place, Color::White());
    record(b, *circle, place, Color::White());
    EXPECT_TRUE(a.SameAs(b));
    record(b, *twin, place, Color::White());
    EXPECT_FALSE(a.SameAs(b)) << "another sprite, however alike";
    record(b, *circle, place * Affine2::Rotation(1), Color::White());
    EXPECT_FALSE(a.SameAs(b)) << "turned";
    record(b, *circle, place, Color{1, 1, 1, 0.9f});
    EXPECT_FALSE(a.SameAs(b)) << "faded";
    record(b, *circle, place, Color{1, 1, 1, 0});
    EXPECT_FALSE(a.SameAs(b)) << "faded out, so not there";
    record(b, *circle, Affine2::Scale({0, 0}), Color::White());
    b.DrawSprite(*circle, place, Color::White());
    EXPECT_TRUE(a.SameAs(b)) << "a sprite scaled to nothing is not kept";

    a.Replay(target);
    EXPECT_GT(target.frame().triangles, 2u) << "replayed as the circle's shapes";
}

}  // namespace
