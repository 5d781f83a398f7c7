/*
 * Tests the skeleton components inside a World, from content files to drawn triangles. The fixture
 * writes the test skeleton into a temporary content folder, points Resources at it and registers
 * the components, so a component needs no more than a skeleton name to load. Timing tests tick the
 * World and read track times or the pose. Drawing tests pass a component to DrawnMesh, which
 * records its triangles through MeshCapture, and ask ColorAt what shows at a point.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/SkeletonPicture.h"
#include "engine/anim/SkeletonTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "tests/engine/anim/AnimTestData.h"

using namespace Engine;

namespace {

// The orange skin's fur tint "#faa00d" with each channel scaled to 0..1. The box attachment names
// no colour of its own, so the tint shows unchanged.
constexpr Color kOrangeFill{0xfa / 255.0f, 0xa0 / 255.0f, 0x0d / 255.0f, 1.0f};

// The triangles a renderer draws, in its own space (world units, y up):
// Draw fills the context's scratch mesh, which stays readable afterwards.
// Drawn at 100 pixels per unit so curves are cut as finely as on screen.
// Keeps every triangle it is handed, as one mesh.
class MeshCapture final : public RenderBackend {
public:
    Mesh mesh;
    int width() const override { return 1080; }
    int height() const override { return 1920; }
    void BeginFrame(Color) override {}
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const Texture*) override {
        // The indices of each call count from 0 within its own vertices, so they are moved past
        // those already held: after 4 vertices, index 2 becomes 6. The base has to be read before
        // the insert.
        const int base = static_cast<int>(mesh.vertices.size());
        mesh.vertices.insert(mesh.vertices.end(), vertices.begin(), vertices.end());
        for (int i : indices) mesh.indices.push_back(base + i);
    }
    void DrawText(std::string_view, Vec2, const TextStyle&) override {}
    Vec2 MeasureText(std::string_view, float, bool) override { return {}; }
    void SetClipRect(std::optional<Rect>) override {}
    void Present() override {}
    Bitmap ReadPixels() override { return {}; }
    bool SavePng(const std::string&) override { return false; }
    std::shared_ptr<Texture> LoadTexture(const std::string&) override { return nullptr; }
};

Mesh DrawnMesh(Renderer& renderer) {
    MeshCapture backend;
    Mesh scratch;
    RenderContext context(backend, Affine2::Scale({100.0f, 100.0f}), 100.0f, scratch);
    renderer.Draw(context);
    // Undoes the scale of 100 given to the context, so points come back in the renderer's own
    // units: world units for SkeletonAnimation, screen pixels for SkeletonGraphic.
    for (Vertex& v : backend.mesh.vertices) v.position = v.position / 100.0f;
    return backend.mesh;
}

// Twice the signed area of the triangle a, b, p. With y up it is positive when p lies left of the
// line from a to b, negative on the right and zero on the line.
float Cross(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The colour of the last triangle drawn over `p`, if any.
std::optional<Color> ColorAt(const Mesh& mesh, Vec2 p) {
    std::optional<Color> found;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[static_cast<size_t>(mesh.indices[i])];
        const Vertex& b = mesh.vertices[static_cast<size_t>(mesh.indices[i + 1])];
        const Vertex& c = mesh.vertices[static_cast<size_t>(mesh.indices[i + 2])];
        float d0 = Cross(a.position, b.position, p), d1 = Cross(b.position, c.position, p),
              d2 = Cross(c.position, a.position, p);
        // A point is inside when it lies on the same side of all three edges. Both signs are
        // accepted because a flipped skeleton reverses the winding. A point exactly on an edge
        // counts as outside, so probes should keep off the edges between triangles. Later
        // triangles overwrite earlier ones, as they do on screen.
        if ((d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0)) found = a.color;
    }
    return found;
}

void ExpectColorAt(std::optional<Color> actual, Color expected) {
    // A failed ASSERT leaves this helper before the empty optional is read, but the calling test
    // goes on.
    ASSERT_TRUE(actual);
    EXPECT_NEAR(actual->r, expected.r, 1e-3f);
    EXPECT_NEAR(actual->g, expected.g, 1e-3f);
    EXPECT_NEAR(actual->b, expected.b, 1e-3f);
    EXPECT_NEAR(actual->a, expected.a, 1e-3f);
}

// A content folder of its own holding the test skeleton as "skeletons/test".
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests that run at the same time in separate processes
        // out of each other's folders.
        root = std::filesystem::temp_directory_path() /
               ("whiskerby-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "skeletons");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(root / "skeletons" / "test.json") << kTestSkeleton;
        // Well-formed JSON of the wrong shape: "slots" is a number where a list belongs.
        std::ofstream(root / "skeletons" / "broken.json") << R"({"bones": [{"name": "root"}], "slots": 3})";
        Resources::SetRoot(root);
        RegisterAnimComponents();
    }
    void TearDown() override {
        // The World is a member and outlives TearDown, so its objects still exist while the root
        // is reset and the folder removed.
        Resources::SetRoot({});
        std::filesystem::remove_all(root);
    }

    SkeletonAnimation* MakeSkeleton(const char* name = "test") {
        auto* anim = GameObject::Create("anim")->AddComponent<SkeletonAnimation>();
        // The name comes after AddComponent, so loading waits for the first call that needs the
        // data. Tests can still set other fields before that call.
        anim->skeletonName = name;
        return anim;
    }

    std::filesystem::path root;
    World world;
};

TEST_F(SkeletonAnimationTest, TemplateFieldsLoadTheSkeletonSkinAndStartingAnimation) {
    std::string error;
    GameObject* object = Template::InstantiateText(R"({"name": "cat", "components": [
        {"type": "SkeletonAnimation", "skeletonName": "test", "initialSkinName": "orange",
         "startingAnimation": "swing", "startingLoop": true, "timeScale": 2, "sortingOrder": 5}]})",
                                                   nullptr, &error);
    ASSERT_TRUE(object) << error;
    auto* anim = object->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(anim);
    EXPECT_TRUE(anim->valid());
    EXPECT_EQ(anim->sortingOrder, 5);
    EXPECT_EQ(anim->Skeleton().skinName(), "orange");
    TrackEntry* entry = anim->AnimationState().GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "swing");
    EXPECT_TRUE(entry->loop);
    world.TickSeconds(0.25);
    EXPECT_NEAR(entry->trackTime, 0.5f, 0.02f);  // the object's time scale 2

    nlohmann::ordered_json saved = Template::Save(*object);
    EXPECT_EQ(saved["components"][0]["skeletonName"], "test");
    EXPECT_EQ(saved["components"][0]["startingAnimation"], "swing");
}

TEST_F(SkeletonAnimationTest, AnimationsFollowScaledGameTimeUnlessUnscaled) {
    world.time().timeScale = 0.5f;
    SkeletonAnimation* scaled = MakeSkeleton();
    SkeletonAnimation* unscaled = MakeSkeleton();
    unscaled->unscaledTime = true;
    TrackEntry* a = scaled->AnimationState().SetAnimation(0, "nod", true);
    TrackEntry* b = unscaled->AnimationState().SetAnimation(0, "nod", true);
    // At time scale 0.5 this second is 0.5 s for the scaled one, a quarter of nod's 2 s. The
    // smooth curve 3t² - 2t³ gives 0.15625 at a quarter, which of 10 degrees is the 1.5625
    // expected below.
    world.TickSeconds(1.0);
    EXPECT_NEAR(a->trackTime, 0.5f, 0.02f);
    EXPECT_NEAR(b->trackTime, 1.0f, 0.02f);
    // The pose is applied in the same frame: body rotation of "nod" at 0.5 s.
    EXPECT_NEAR(scaled->Skeleton().pose().bones[1].rotation, 1.5625f, 0.1f);
}

// Headless attempts draw nothing; what the skeleton shows and how the next
// animation mixes must not depend on that.
TEST_F(SkeletonAnimationTest, AFrameNobodyDrawsStillPosesAndMixesAsADrawnOne) {
    world.System<RenderSystem>().SetDrawing(false);
    SkeletonAnimation* anim = MakeSkeleton();
    TrackEntry* swing = anim->AnimationState().SetAnimation(0, "swing", false);
    world.TickSeconds(0.5);
    const float armBefore = anim->Skeleton().setupPose().bones[2].rotation;
    const float arm = anim->Skeleton().pose().bones[2].rotation;
    // Half of swing's one second turns the arm by half of 90 degrees. The tolerance is a little
    // over one frame's 1.5 degrees.
    EXPECT_NEAR(arm - armBefore, 45.0f, 2.0f);
    TrackEntry* wave = anim->AnimationState().SetAnimation(0, "wave", false);
    EXPECT_EQ(wave->mixingFrom(), swing) << "swing was shown, so wave mixes from it";
}

TEST_F(SkeletonAnimationTest, DataIsParsedOncePerTextForEveryWorld) {
    auto& cache = world.System<SkeletonDataCache>();
    const std::shared_ptr<const SkeletonData> first = SkeletonDataCache::Find("test");
    cache.Clear();  // as a new world starts with an empty cache
    // The same pointer, not just equal data: the parsed skeleton outlasts the world's own cache
    // while it is still held here.
    EXPECT_EQ(SkeletonDataCache::Find("test"), first);

    std::string edited = kTestSkeleton;
    // 16 is the length of the root entry being replaced. The new bone moves the later ones up by
    // one index, which does no harm because the file names parents and slot bones by name.
    edited.replace(edited.find(R"({"name": "root"})"), 16, R"({"name": "root"}, {"name": "extra", "parent": "root"})");
    std::ofstream(root / "skeletons" / "test.json") << edited;
    cache.Clear();
    const std::shared_ptr<const SkeletonData> changed = SkeletonDataCache::Find("test");
    EXPECT_NE(changed, first);
    EXPECT_GE(changed->FindBone("extra"), 0);
}

TEST_F(SkeletonAnimationTest, DurationsComeFromTheData) {
    SkeletonAnimation* anim = MakeSkeleton();
    EXPECT_FLOAT_EQ(anim->AnimationDuration("swing"), 1.0f);
    EXPECT_FLOAT_EQ(anim->AnimationDuration("wave"), 0.5f);
    EXPECT_FLOAT_EQ(anim->AnimationDuration("nope"), 0.0f);
}

TEST_F(SkeletonAnimationTest, MissingOrBrokenDataDrawsNothingAndTakesCalls) {
    for (const char* name : {"absent", "broken"}) {
        testing::internal::CaptureStderr();
        SkeletonAnimation* anim = MakeSkeleton(name);
        EXPECT_FALSE(anim->valid());
        // The accessors return references even without data, so callers need no check before using
        // them; the calls themselves report that nothing was done.
        EXPECT_EQ(anim->AnimationState().SetAnimation(0, "idle", true), nullptr);
        EXPECT_FALSE(anim->Skeleton().SetSkin("orange"));
        EXPECT_FLOAT_EQ(anim->AnimationDuration("idle"), 0.0f);
        world.TickFrames(2);
        std::string err = testing::internal::GetCapturedStderr();
        // The message has to name the skeleton, or nobody could tell which file to look at.
        EXPECT_NE(err.find(name), std::string::npos) << err;
        EXPECT_TRUE(DrawnMesh(*anim).empty());
    }
}

TEST_F(SkeletonAnimationTest, DrawsSlotsAtTheirBonesInTheSkinColours) {
    SkeletonAnimation* anim = MakeSkeleton();
    anim->Skeleton().SetSkin("orange");
    anim->Skeleton().SetSlotsToSetupPose();
    anim->transform().SetPosition({10, 0, 0});
    Mesh mesh = DrawnMesh(*anim);
    // The body box spans 0.5..1.5 above the object, the red eye dot (radius
    // 0.25) sits on the body bone, the arm box is 1 to the right, the white
    // tail triangle points up from the body bone to 2.
    ExpectColorAt(ColorAt(mesh, {10.4f, 0.6f}), kOrangeFill);
    // This point is inside both the body box and the eye; the eye comes later in the slot list and
    // so covers the box. It also stays below y 1, where the tail, drawn last, begins.
    ExpectColorAt(ColorAt(mesh, {10.0f, 0.9f}), {1, 0, 0, 1});
    ExpectColorAt(ColorAt(mesh, {11.3f, 1.0f}), kOrangeFill);
    ExpectColorAt(ColorAt(mesh, {10.0f, 1.8f}), Color::White());
    EXPECT_FALSE(ColorAt(mesh, {10.0f, 2.2f}));

    // The flip mirrors about the object's own x of 10, so the arm's centre moves from 11 to 9 and
    // the probe at 11.3 becomes 8.7.
    anim->Skeleton().flipX = true;
    mesh = DrawnMesh(*anim);
    EXPECT_TRUE(ColorAt(mesh, {8.7f, 1.0f}));
    EXPECT_FALSE(ColorAt(mesh, {11.3f, 1.0f}));

    anim->Skeleton().color = Color::White().WithAlpha(0.5f);
    ExpectColorAt(ColorAt(DrawnMesh(*anim), {10.4f, 0.6f}), kOrangeFill.WithAlpha(0.5f));
    // A fully transparent skeleton hands over no triangles at all, rather than invisible ones.
    anim->Skeleton().color = Color::White().WithAlpha(0.0f);
    EXPECT_TRUE(DrawnMesh(*anim).empty());
}

TEST_F(SkeletonAnimationTest, FadeSkeletonTweensTheTintAlphaAndDiesWithTheComponent) {
    SkeletonAnimation* anim = MakeSkeleton();
    // The arguments are the target alpha and the seconds to reach it; the 0.6 s tick below runs
    // past the end.
    Tw::FadeSkeleton(*anim, 0.2f, 0.5f);
    world.TickSeconds(0.6);
    EXPECT_NEAR(anim->Skeleton().color.a, 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(anim->Skeleton().color.r, 1.0f);

    Tween fade = Tw::FadeSkeleton(*anim, 1.0f, 1.0f);
    world.TickFrames(2);
    // The fade has barely begun of its 1 s, so it can be inactive below only because its component
    // went away, not because it finished.
    GameObject::Destroy(&anim->gameObject());
    world.TickFrames(3);
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(SkeletonAnimationTest, NameSetAfterCreationLoadsOnFirstUse) {
    auto* anim = GameObject::Create("late")->AddComponent<SkeletonAnimation>();  // Awake saw no name
    EXPECT_FALSE(anim->valid());
    anim->skeletonName = "test";
    anim->startingAnimation = "wave";
    // Asking valid() without a name must not settle the matter for good. This second call loads
    // the skeleton, and the same load puts the starting animation on track 0.
    EXPECT_TRUE(anim->valid());
    ASSERT_TRUE(anim->AnimationState().GetCurrent(0));
    EXPECT_EQ(anim->AnimationState().GetCurrent(0)->animationName(), "wave");
}

TEST_F(SkeletonAnimationTest, InstantiatedCopiesLoadTheirOwnSkeleton) {
    SkeletonAnimation* original = MakeSkeleton();
    // Has to be set before AnimationState() is called, as that call loads the original and applies
    // the initial skin.
    original->initialSkinName = "orange";
    original->AnimationState().SetAnimation(0, "swing", true);
    GameObject* copy = GameObject::Instantiate(original->gameObject());
    auto* twin = copy->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->skeletonName, "test");
    // The copy takes over the fields but not the playback: each has its own tracks, so playing on
    // one leaves the other alone.
    EXPECT_NE(&twin->AnimationState(), &original->AnimationState());
    EXPECT_EQ(twin->Skeleton().skinName(), "orange");
}

TEST_F(SkeletonAnimationTest, GraphicDrawsInScreenPixelsScaledByPixelsPerUnit) {
    auto* graphic = GameObject::Create("ui")->AddComponent<SkeletonGraphic>();
    graphic->skeletonName = "test";
    graphic->pixelsPerUnit = 100.0f;
    graphic->transform().SetPosition({500, 300, 0});
    EXPECT_TRUE(graphic->IsScreenSpace());
    Mesh mesh = DrawnMesh(*graphic);
    EXPECT_TRUE(ColorAt(mesh, {500.0f, 440.0f}));  // body box: 50..150 px above
    // The box covers x 450..550 and y 350..450, so this point lies left of it and above it.
    EXPECT_FALSE(ColorAt(mesh, {440.0f, 470.0f}));
}

TEST_F(SkeletonAnimationTest, PictureBakesThePoseIntoOneSprite) {
    // Time 1.0 is the end of swing, where both of its timelines have reached their last key.
    auto picture = SkeletonPicture::Make("test", "orange", "swing", 1.0f);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->shapes().size(), 4u);  // body, arm, eye, tail
    EXPECT_EQ(picture->shapes()[0].color, kOrangeFill);
    // The body rose by 2 and the arm turned to 100 degrees about (1, 3).
    float armTop = -1e9f;
    for (Vec2 p : picture->shapes()[1].points) armTop = std::max(armTop, p.y);
    // 1.745329 is 100 degrees in radians. The highest corner of the turned box is (0.5, -0.5),
    // because the cosine is negative there: 3 + 0.5 * (0.985 + 0.174) is about 3.579.
    EXPECT_NEAR(armTop, 3.0f + 0.5f * (std::cos(1.745329f) * -1.0f + std::sin(1.745329f)), 1e-3f);
    EXPECT_NEAR(picture->bounds().yMax(), 4.0f, 1e-3f);  // the tail's tip
    // A missing skeleton still gives a picture, one without shapes, so the result can be used
    // without a null check.
    EXPECT_TRUE(SkeletonPicture::Make("absent", "")->shapes().empty());
}

}  // namespace
