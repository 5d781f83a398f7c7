/*
 * Steps worlds frame by frame to check when scenes are built, awoken, activated and unloaded, and
 * how fixed steps follow scaled time. Scenes are registered as builder functions that are called
 * once per frame until they return true, and their objects stay asleep until the scene is
 * activated. New objects go into the active scene, so several tests choose that scene before
 * calling GameObject::Create. Two shorter parts check seeded random ranges and world systems that
 * create other systems.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

class Awakened final : public Component {
public:
    // The counter belongs to the caller and must still exist when the object wakes, which for a
    // loading scene is some frames after this call.
    explicit Awakened(int* count) : count_(count) {}
    void Awake() override { ++*count_; }

private:
    int* count_;
};

class SceneTest : public ::testing::Test {
protected:
    World world;
    int awakened = 0;
    int buildSteps = 0;

    void SetUp() override {
        // A scene built one object per frame over three frames.
        world.scenes().RegisterScene("GamePlay", [this](Scene&) {
            // Adds part0, part1 and part2 on three successive calls, and the third returns true to
            // end the build. The count is never reset, so it serves one load per test.
            GameObject::Create("part" + std::to_string(buildSteps))->AddComponent<Awakened>(&awakened);
            return ++buildSteps == 3;
        });
    }
};

TEST_F(SceneTest, BackgroundLoadSpreadsOverFramesAndWaitsForActivation) {
    world.scenes().CreateScene("Loading");
    GameObject* keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    // Created in "Loading", the active scene, so it should vanish with it, while the keeper has
    // been moved out beforehand.
    Weak<GameObject> loadingObject = GameObject::Create("spinner");
    Weak<GameObject> survivor = keeper;

    auto op = world.scenes().LoadSceneAsync("GamePlay");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // Two frames more than the build needs, so the finished scene is seen waiting, with progress
    // resting at 0.9.
    world.TickFrames(5);
    EXPECT_EQ(buildSteps, 3);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(awakened, 0) << "objects of a held scene are not awoken";
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "Loading");

    bool completed = false;
    // Set before activation is allowed, because the next frame finishes the load and makes the
    // call.
    op->completed = [&] { completed = true; };
    op->allowSceneActivation = true;
    world.TickFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_EQ(awakened, 3);
    EXPECT_EQ(world.scenes().GetActiveScene()->name(), "GamePlay");
    EXPECT_FALSE(loadingObject) << "the old scene is unloaded";
    EXPECT_TRUE(survivor);
    EXPECT_TRUE(survivor->activeInHierarchy());
}

// Long-lived components move their object to the survivors' scene when they
// wake; the root after them must still wake with its scene.
class MovesToSurvivors final : public Component {
public:
    // Takes the object out of the scene's root list while that list is being walked to wake it.
    void Awake() override { GameObject::DontDestroyOnLoad(&gameObject()); }
};

TEST_F(SceneTest, RootThatMovesToTheSurvivorsWhileWakingLeavesTheNextRootAwake) {
    int woken = 0;
    world.scenes().RegisterScene("Start", [&woken](Scene&) {
        GameObject::Create("manager")->AddComponent<MovesToSurvivors>();
        GameObject::Create("next")->AddComponent<Awakened>(&woken);
        GameObject::Create("last")->AddComponent<Awakened>(&woken);
        return true;
    });
    // The returned operation is dropped here, and the load still runs to its end.
    ASSERT_TRUE(world.scenes().LoadSceneAsync("Start"));
    world.TickFrames(1);
    // Both "next" and "last" must wake. With "manager" gone from index 0, "next" slides into its
    // place, and a walk that simply went on to index 1 would skip it and give 1.
    EXPECT_EQ(woken, 2);
    Scene* survivors = world.scenes().GetSceneByName(SceneManager::kDontDestroyOnLoad);
    ASSERT_NE(survivors, nullptr);
    EXPECT_NE(survivors->FindRoot("manager"), nullptr);
}

TEST_F(SceneTest, UnknownSceneGivesNoOperation) { EXPECT_FALSE(world.scenes().LoadSceneAsync("Nowhere")); }

TEST_F(SceneTest, UnloadIsDeferredToFrameEnd) {
    Scene& extra = world.scenes().CreateScene("Extra");
    // Makes the new object below land in "Extra", so that its end shows when the scene is really
    // unloaded.
    world.scenes().SetActiveScene(extra);
    Weak<GameObject> object = GameObject::Create("thing");
    world.scenes().UnloadScene(extra);
    EXPECT_TRUE(object);
    world.TickFrames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(world.scenes().GetSceneByName("Extra"), nullptr);
}

TEST(WorldTest, FixedStepsFollowGameTimeAndTimeScale) {
    World world;
    struct Counter final : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* counter = GameObject::Create("c")->AddComponent<Counter>();
    world.TickSeconds(1.0);
    // 50 steps in one second means a fixed step of 0.02 seconds of game time.
    EXPECT_EQ(counter->steps, 50);
    world.time().timeScale = 0.5f;
    world.TickSeconds(1.0);
    // At half speed the second real second adds 0.5 seconds of game time, so 25 steps: 50 + 25 =
    // 75. Unscaled time still counts both seconds in full.
    EXPECT_EQ(counter->steps, 75);
    EXPECT_NEAR(world.time().unscaledTime, 2.0, 1e-6);
    EXPECT_NEAR(world.time().time, 1.5, 1e-6);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        // Integer ranges leave out the upper bound, so this gives 0, 1 or 2, while the float range
        // below may reach its maximum. Both generators must make the same calls in the same order
        // to stay in step.
        int n = a.Range(0, 3);
        ASSERT_EQ(n, b.Range(0, 3));
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        float f = a.Range(-1.0f, 1.0f);
        ASSERT_EQ(f, b.Range(-1.0f, 1.0f));
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
}

}  // namespace

namespace {

struct Late final : Engine::WorldSystem {
    int frames = 0;
    void AfterRoutines(Engine::World&) override { ++frames; }
};
// Creates another system from inside its own hook, growing the list it is walked from.
struct Spawner final : Engine::WorldSystem {
    // System creates Late on the first call and finds the existing one on later frames.
    void BeginFrame(Engine::World& world) override { world.System<Late>(); }
};

TEST(WorldTest, ASystemMayCreateAnotherFromItsHook) {
    Engine::World world;
    world.System<Spawner>();
    world.TickFrames(2);
    // Late is created in the first frame's BeginFrame and still gets that frame's AfterRoutines,
    // so both frames count.
    EXPECT_EQ(world.System<Late>().frames, 2);
}

}  // namespace
