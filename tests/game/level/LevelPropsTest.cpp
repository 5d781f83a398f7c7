/*
 * Plays short levels to check the objects that surround the cats: walls, coins, chasers, barriers,
 * timed gates, walking creatures, the tutorial picture and the shared fail effect. The helpers
 * return JSON trees that a test adds to a simple cat-and-kitten level with LevelBuilder::Object. A
 * test then starts the level, draws a line for each cat, which sets the run off, and ticks frames
 * until a condition holds or the level has ended. Some tests skip the drawing and call the
 * controllers directly. Time is simulated, so durations are checked to within a frame or a physics
 * step.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameConfigManager.h"
#include "game/data/Wallet.h"
#include "game/flow/GamePlayController.h"
#include "game/level/BarrierController.h"
#include "game/level/Bezier.h"
#include "game/level/BezierSpline.h"
#include "game/level/ChaseController.h"
#include "game/level/CoinController.h"
#include "game/level/FixedMotionController.h"
#include "game/level/ItemAppear.h"
#include "game/level/LevelCommonController.h"
#include "game/level/TimedGateController.h"
#include "game/level/TutorialController.h"
#include "game/level/WallController.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTest {
namespace {

using Halvex::Plink::CatState;
using Halvex::Plink::LevelController;
using Halvex::Plink::LevelState;

// The length of one simulated frame in seconds. Tests add or subtract a few of these to look just
// before or just after a moment without depending on which frame it falls in.
constexpr double kFrame = Engine::World::kHeadlessFrame;

// Looks through the children too, which a coin needs because its skeleton sits on its child. With
// no skeleton or nothing playing the result is an empty string, so a comparison fails with a
// readable message.
std::string Track0(const Engine::GameObject& object) {
    auto* skeleton = object.GetComponentInChildren<Engine::SkeletonAnimation>(true);
    const Engine::TrackEntry* entry = skeleton ? skeleton->AnimationState().GetCurrent(0) : nullptr;
    return entry ? entry->animationName() : "";
}

// A sprite written as shapes inside the template, so the test needs no image content. Two of these
// with different colours are enough to tell a switch's states apart.
Json Shape(const char* color) { return {{"shapes", Json::array({{{"circle", {0, 0, 0.5}}, {"color", color}}})}}; }

// A coin: a trigger tagged "Coin" with its animation on a child.
Json Coin(const std::string& name, Vec2 at, Vec2 size = {0.8f, 0.8f}) {
    // The child is named after the coin, so "Coin" gets a child that tests reach as
    // "Coin/CoinAnim". The coin takes part in the level's count once its name is also in the
    // controller's `listCoinsInLevel`.
    return {{"name", name},
            {"tag", "Coin"},
            {"position", {at.x, at.y, 0}},
            {"components", Json::array({{{"type", "CoinController"}},
                                        {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {size.x, size.y}}}})},
            {"children", Json::array({{{"name", name + "Anim"},
                                       {"components", Json::array({{{"type", "SkeletonAnimation"},
                                                                    {"skeletonName", "coin"}}})}}})}};
}

// A chaser: its zone on itself, tagged "ChaseItem", and (with `bite` > 0) a
// "Fail" circle on a child.
Json Chaser(const std::string& name, Vec2 at, float zone, float bite) {
    Json chaser = {{"name", name},
                   {"tag", "ChaseItem"},
                   {"position", {at.x, at.y, 0}},
                   {"components", Json::array({{{"type", "ChaseController"}},
                                               {{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", zone}},
                                               {{"type", "SkeletonAnimation"}, {"skeletonName", "dog"}}})}};
    // The bite is a separate child because it needs the tag "Fail" while the chaser itself carries
    // "ChaseItem". Leaving it out gives a chaser that can follow a cat for the whole run without
    // ending the level.
    if (bite > 0.0f) {
        chaser["children"] = Json::array({{{"name", name + "Bite"},
                                           {"tag", "Fail"},
                                           {"components", Json::array({{{"type", "CircleCollider2D"},
                                                                        {"isTrigger", true},
                                                                        {"radius", bite}},
                                                                       {{"type", "FailTrigger"}}})}}});
    }
    return chaser;
}

// A barrier (a "Fail" bar) at `bar` and its switch at `button`, both world
// positions under a controller at the origin.
Json Barrier(Vec2 bar, Vec2 barSize, Vec2 button) {
    // The switch starts with a red sprite that is neither the on nor the off one, so a test that
    // finds the on sprite after the start knows the controller put it there. The controller refers
    // to the bar and the switch by their names.
    return {{"name", "Gate"},
            {"components", Json::array({{{"type", "BarrierController"},
                                         {"barrierObstacleGO", "GateBar"},
                                         {"spriteRenderBarrierButton", "GateSwitch"},
                                         {"spriteButtonOn", Shape("#40c040")},
                                         {"spriteButtonOff", Shape("#808080")}}})},
            {"children",
             Json::array({{{"name", "GateBar"},
                           {"tag", "Fail"},
                           {"position", {bar.x, bar.y, 0}},
                           {"components", Json::array({{{"type", "BoxCollider2D"},
                                                        {"isTrigger", true},
                                                        {"size", {barSize.x, barSize.y}}},
                                                       {{"type", "FailTrigger"}}})}},
                          {{"name", "GateSwitch"},
                           {"tag", "BarrierUnlockedItem"},
                           {"position", {button.x, button.y, 0}},
                           {"components", Json::array({{{"type", "CircleCollider2D"}, {"isTrigger", true}, {"radius", 0.5}},
                                                       {{"type", "SpriteRenderer"}, {"sprite", Shape("#ff0000")}}})}}})}};
}

// A walker on a path object placed at `origin`: it starts at `start` (local
// to the path object), passes the waypoints (world) and ends at `end` (world).
Json Walker(Vec2 origin, Vec2 start, Vec2 end, float seconds, const std::vector<Vec2>& waypoints = {}) {
    // `start` is used as it is, being local already, while the waypoints and the end have the
    // origin taken off. With origin (1, 0.5), a start of (-5, 2.5) lies at (-4, 3) in the world,
    // and an end of (4, 3) is written as (3, 2.5).
    Json children = Json::array({{{"name", "Bear"},
                                  {"position", {start.x, start.y, 0}},
                                  {"components", Json::array({{{"type", "SkeletonAnimation"}, {"skeletonName", "bear"}}})}}});
    // Holds the waypoint names in the order they are to be passed. It starts as an array so that a
    // path without waypoints writes an empty list.
    Json names = Json::array();
    for (size_t i = 0; i < waypoints.size(); ++i) {
        const std::string name = "Waypoint" + std::to_string(i);
        names.push_back(name);
        children.push_back({{"name", name}, {"position", {waypoints[i].x - origin.x, waypoints[i].y - origin.y, 0}}});
    }
    children.push_back({{"name", "BearEnd"}, {"position", {end.x - origin.x, end.y - origin.y, 0}}});
    return {{"name", "BearPath"},
            {"position", {origin.x, origin.y, 0}},
            {"components", Json::array({{{"type", "FixedMotionController"},
                                         {"bearTrans", "Bear"},
                                         {"kittenTargetTrans", "BearEnd"},
                                         {"moveDuration", seconds},
                                         {"listHiddenPoints", names}},
                                        {{"type", "BezierSpline"}}})},
            {"children", children}};
}

// The kitten stands straight above the cat, so a hazard near x = 0 between them lies across the
// run. The house is off to the side and below, away from the line.
LevelBuilder OneCat(Vec2 cat = {0, -6}, Vec2 kitten = {0, 4}) {
    LevelBuilder level;
    level.Cat("CatOrange", 0, cat).Kitten("KittenOrange", 0, kitten).House("HouseOrange", 0, {-3, -8});
    return level;
}

class LevelProps : public LevelPlay {
protected:
    // The condition is tested before the first tick, so one that already holds costs no frame.
    // `limit` is in simulated seconds from the call. The result is the time at which the condition
    // was seen to hold, or empty when the limit ran out; a time of zero still counts as success.
    std::optional<double> TickUntil(const std::function<bool()>& done, double limit = 10.0) {
        const double end = world.time().time + limit;
        while (!done()) {
            if (world.time().time > end) return std::nullopt;
            world.TickFrames(1);
        }
        return world.time().time;
    }
    double Now() { return world.time().time; }
    // Accepts either outcome, so a level that ends the wrong way fails at once in the following
    // state check and does not use up the time limit.
    bool Ended(const LevelController& level) {
        return level.CurrentState() == LevelState::Pass || level.CurrentState() == LevelState::Fail;
    }
    // Takes a path such as "Gate/GateBar" and searches again on each call, so after another Start
    // it gives the new level's object and not the old one.
    Engine::GameObject& Object(const std::string& path) {
        Engine::Transform* found = session->level()->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    // The wallet is created outside the level, so starting another level does not stand in for
    // destroying it; a test that needs a run without one removes it itself.
    Halvex::Plink::Wallet* MakeWallet() {
        auto* wallet = Engine::GameObject::Create("Wallet")->AddComponent<Halvex::Plink::Wallet>();
        world.TickFrames(1);
        return wallet;
    }
};

// --- Walls -------------------------------------------------------------------------

Json Walls(float epsilon) {
    Json walls = {{"name", "Bounds"},
                  {"components", Json::array({{{"type", "WallController"},
                                               {"wallTop", "WallTop"},
                                               {"wallBottom", "WallBottom"},
                                               {"wallLeft", "WallLeft"},
                                               {"wallRight", "WallRight"},
                                               {"epsilon", epsilon}}})},
                  {"children", Json::array()}};
    for (const char* name : {"WallTop", "WallBottom", "WallLeft", "WallRight"}) {
        // All four walls begin as the same 3 by 3 box at (1, 1), a size and place that no fitted
        // wall has in these tests. A wall that was left alone can therefore be told from one that
        // was moved.
        walls["children"].push_back({{"name", name},
                                     {"tag", "Wall"},
                                     {"position", {1, 1, 0}},
                                     {"components", Json::array({{{"type", "BoxCollider2D"}, {"size", {3, 3}}}})}});
    }
    return walls;
}

TEST_F(LevelProps, WallsLieJustOutsideTheBaseCameraWhateverTheLevelsZoom) {
    struct Case {
        float halfWidth, halfHeight, zoom;
        Vec2 topSize, leftSize;
        float topY, leftX;
    };
    // A wall is one unit thick and one unit longer than the view. With half sizes 5.625 and 10 and
    // an epsilon of 0.6, the top is 2 x 5.625 + 1 = 12.25 wide with its centre at 10 + 0.6 = 10.6,
    // and the left is 2 x 10 + 1 = 21 high with its centre at -(5.625 + 0.6) = -6.225.
    const Case cases[] = {
        {5.625f, 10.0f, 1.0f, {12.25f, 1}, {1, 21}, 10.6f, -6.225f},
        {5.625f, 10.0f, 2.0f, {12.25f, 1}, {1, 21}, 10.6f, -6.225f},  // the zoomed camera is not the base
        {4.0f, 8.0f, 1.0f, {9, 1}, {1, 17}, 8.6f, -4.6f},
    };
    for (const Case& c : cases) {
        // Set before the level starts, because the walls are expected to be in place by the time
        // Start returns.
        Halvex::Plink::GameData::CameraHalfWidth = c.halfWidth;
        Halvex::Plink::GameData::CameraHalfHeight = c.halfHeight;
        LevelBuilder level = OneCat();
        level.Object(Walls(0.6f)).Controller({{"cameraZoomRatio", c.zoom}});
        Start(level);
        auto& top = *Object("Bounds/WallTop").GetComponent<Engine::BoxCollider2D>();
        auto& bottom = *Object("Bounds/WallBottom").GetComponent<Engine::BoxCollider2D>();
        auto& left = *Object("Bounds/WallLeft").GetComponent<Engine::BoxCollider2D>();
        auto& right = *Object("Bounds/WallRight").GetComponent<Engine::BoxCollider2D>();
        EXPECT_EQ(top.size, c.topSize);
        EXPECT_EQ(bottom.size, c.topSize);
        EXPECT_EQ(left.size, c.leftSize);
        EXPECT_EQ(right.size, c.leftSize);
        // The tolerance is far tighter than the default, since these positions are computed
        // directly and never pass through screen pixels.
        ExpectNear(top.transform().position(), {0, c.topY, 0}, 1e-5f);
        ExpectNear(bottom.transform().position(), {0, -c.topY, 0}, 1e-5f);
        ExpectNear(left.transform().position(), {c.leftX, 0, 0}, 1e-5f);
        ExpectNear(right.transform().position(), {-c.leftX, 0, 0}, 1e-5f);
        // A finger on the wall's inner face, 0.1 beyond the edge, is on a wall.
        auto& physics = world.System<Engine::Physics2D>();
        // The centre is 0.6 beyond the edge and half the thickness is 0.5, so the inner face lies
        // 0.1 beyond it and a point at 0.11 is just inside the wall.
        auto hits = physics.OverlapPointAll({0, c.halfHeight + 0.11f});
        EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [](auto* h) { return h->gameObject().CompareTag("Wall"); }));
    }
}

TEST_F(LevelProps, WallsStayAsAuthoredUntilTheCameraSizesAreKnown) {
    // Half sizes of zero mean the camera has not been measured yet. Walls fitted to them would
    // shrink to 1 by 1 and close in around the origin, so the authored 3 by 3 box must survive.
    Halvex::Plink::GameData::CameraHalfWidth = 0.0f;
    Halvex::Plink::GameData::CameraHalfHeight = 0.0f;
    LevelBuilder level = OneCat();
    level.Object(Walls(0.6f));
    Start(level);
    auto& top = *Object("Bounds/WallTop").GetComponent<Engine::BoxCollider2D>();
    EXPECT_EQ(top.size, (Vec2{3, 3}));
    ExpectNear(top.transform().position(), {1, 1, 0});
    // Nor does a screen box turned inside out move them.
    auto& walls = *Object("Bounds").GetComponent<Halvex::Plink::WallController>();
    walls.Init(5, -5, 0, 1);
    EXPECT_EQ(top.size, (Vec2{3, 3}));
}

// --- Coins -------------------------------------------------------------------------

TEST_F(LevelProps, ACoinPopsInHalfASecondAfterTheStartWithAnOvershoot) {
    LevelBuilder level = OneCat();
    level.Object(Coin("Coin", {3, 0})).Controller({{"listCoinsInLevel", {"Coin"}}});
    Start(level);
    auto& coin = Object("Coin");
    EXPECT_EQ(coin.transform().localScale(), Vec3{});
    EXPECT_EQ(Track0(coin), "idle");
    // Start has already run one frame, so this stops about a frame short of the half second, and
    // the coin must still have no size.
    world.TickSeconds(0.5 - 2 * kFrame);
    EXPECT_EQ(coin.transform().localScale(), Vec3{});
    float most = 0.0f;
    // The overshoot lasts only a few frames, so the largest scale is recorded on every frame. The
    // coin settles at 0.8, which means a value above 0.85 can come only from the ease running past
    // its target.
    for (int i = 0; i < 40; ++i) {
        world.TickFrames(1);
        most = std::max(most, coin.transform().localScale().x);
    }
    EXPECT_GT(most, 0.85f);  // the out-back ease overshoots
    ExpectNear(coin.transform().localScale(), {0.8f, 0.8f, 0.8f}, 1e-4f);
}

// Two cats run side by side through one wide coin.
LevelBuilder TwoCatsThroughACoin() {
    // The coin is 3.2 wide and centred between the lanes at x = -1.5 and x = 1.5, so both cats
    // touch it during the same run.
    LevelBuilder level;
    level.Cat("CatOrange", 0, {-1.5f, -6}).Cat("CatGreen", 1, {1.5f, -6})
        .Kitten("KittenOrange", 0, {-1.5f, 5}).Kitten("KittenGreen", 1, {1.5f, 5})
        .House("HouseOrange", 0, {-3, -8.5f}).House("HouseGreen", 1, {3, -8.5f})
        .Object(Coin("Coin", {0, -1}, {3.2f, 0.6f}))
        .Controller({{"listCoinsInLevel", {"Coin"}}});
    return level;
}

TEST_F(LevelProps, ACoinTouchedTwiceCountsOnceAndJumpsToTheCounter) {
    // The second pass runs without a wallet, where the coin has no counter to fly to and must
    // still be collected and counted.
    for (const bool withWallet : {true, false}) {
        Halvex::Plink::Wallet* wallet = withWallet ? MakeWallet() : nullptr;
        auto& level = Start(TwoCatsThroughACoin());
        auto& coin = *Object("Coin").GetComponent<Halvex::Plink::CoinController>();
        world.TickSeconds(1.0);  // popped in
        // One finished line is not enough to set the cats off; the run starts when the second cat
        // has hers as well.
        Drag({{-1.3f, -5}, {-1.5f, 5}});
        Drag({{1.7f, -5}, {1.5f, 5}});
        ASSERT_TRUE(TickUntil([&] { return coin.isCollect; }, 3.0));
        const Vec3 counter = Halvex::Plink::CoinController::CounterPosition();
        // The jump takes half a second, and the extra frame makes sure that its last step has been
        // applied before the position is compared.
        world.TickSeconds(0.5 + kFrame);
        ExpectNear(coin.transform().position(), counter, 1e-3f);
        EXPECT_FALSE(Object("Coin/CoinAnim").activeSelf());
        coin.CollectCoint();  // a late touch
        ASSERT_TRUE(TickUntil([&] { return Ended(level); }));
        EXPECT_EQ(level.CurrentState(), LevelState::Pass);
        // The level's count stays at one although two cats crossed the coin and it was also told
        // to collect itself once more by hand.
        EXPECT_EQ(level.coinsCollected, 1);
        if (wallet) {
            EXPECT_EQ(wallet->CoinInLevel(), 1);
        } else {
            // Without a wallet the coin heads for the middle of the view's upper edge.
            EXPECT_EQ(counter, (Vec3{0, Halvex::Plink::GameData::CameraHalfHeight, 0}));
        }
        EXPECT_EQ(SoundCount("PlayCollectOneCoin"), withWallet ? 1 : 2);  // the trace holds both runs
        EXPECT_EQ(Entries("state", "coin", "Coin").size(), withWallet ? 1u : 2u);
        // Without this, the next pass would still find a wallet and would not test the case it is
        // meant for.
        if (wallet) Engine::GameObject::Destroy(&wallet->gameObject());
    }
}

TEST_F(LevelProps, ACoinOfAWonLevelIsHiddenExceptWhenBuildingStages) {
    LevelBuilder level = OneCat();
    // The coin lies on the cat's way, so a count of zero at the end comes from the coin being
    // hidden and not from the cat missing it.
    level.Object(Coin("Coin", {0.3f, -1})).Controller({{"listCoinsInLevel", {"Coin"}}});
    session->flow()->levelHasWon = true;
    Start(level);
    auto* coin = Object("Coin").GetComponent<Halvex::Plink::CoinController>();
    EXPECT_FALSE(coin->gameObject().activeSelf());
    // A hidden coin is already marked as collected, which keeps a later touch from counting it.
    EXPECT_TRUE(coin->isCollect);
    Drag({{0.2f, -5}, {0, 4}});
    ASSERT_TRUE(TickUntil([&] { return Ended(*session->level()); }));
    EXPECT_EQ(session->level()->coinsCollected, 0);

    // Created after the first half, so that half ran without a configuration. From here the
    // running mode is stage building, and the same level shows its coin and counts it.
    auto* config = Engine::GameObject::Create("Config")->AddComponent<Halvex::Plink::GameConfigManager>();
    Halvex::Plink::GameConfig stages;
    stages.runningMode = Halvex::Plink::RunningMode::StageBuilding;
    config->SetConfig(stages, Halvex::Plink::LevelConfig::Numbered(10));
    Start(level);
    // Fetched again because the second Start built new objects; the earlier pointer belongs to the
    // previous level.
    coin = Object("Coin").GetComponent<Halvex::Plink::CoinController>();
    EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_FALSE(coin->isCollect);
    Drag({{0.2f, -5}, {0, 4}});
    ASSERT_TRUE(TickUntil([&] { return Ended(*session->level()); }));
    EXPECT_EQ(session->level()->coinsCollected, 1);
}

// --- Chasers -----------------------------------------------------------------------

TEST_F(LevelProps, AChaserStepsTowardWhereTheCatIsAtTheStartOfEachStep) {
    LevelBuilder level = OneCat();
    level.Object(Chaser("Dog", {0, 0}, 1.0f, 0.0f)).Object({{"name", "Target"}, {"position", {3, 4, 0}}});
    Start(level);
    auto& dog = *Object("Dog").GetComponent<Halvex::Plink::ChaseController>();
    dog.transform().SetPosition({0, 0, 2});
    EXPECT_EQ(dog.GetDestinationPos(), (Vec3{0, 0, 2}));  // nobody to chase
    // The target is set by hand and is a plain object, so the step can be computed without a run
    // or a cat. The offset to it is (3, 4, -2), whose length is the root of 29, about 5.385. A
    // step of 0.6 then moves the dog by about 0.334 in x and 0.446 in y.
    dog.transItemCat = &Object("Target");
    // The unit direction counts z too; the step keeps the chaser's own z.
    ExpectNear(dog.GetDestinationPos(), {0.6f * 3 / std::sqrt(29.0f), 0.6f * 4 / std::sqrt(29.0f), 2}, 1e-5f);
    // With no distance left there is no direction to normalise, and the destination must be the
    // chaser's own position and not a broken number.
    dog.transform().SetPosition({3, 4, 0});
    EXPECT_EQ(dog.GetDestinationPos(), (Vec3{3, 4, 0}));  // already there
}

TEST_F(LevelProps, AChaserChasesTheFirstRunningCatInItsZoneAndIgnoresTheSecond) {
    LevelBuilder level;
    level.Cat("CatOrange", 0, {-1.5f, -3}).Cat("CatGreen", 1, {1.5f, -3})
        .Kitten("KittenOrange", 0, {-1.5f, 5}).Kitten("KittenGreen", 1, {1.5f, 5})
        .House("HouseOrange", 0, {-3, -8.5f}).House("HouseGreen", 1, {3, -8.5f})
        .Object(Chaser("Dog", {0, 1}, 6.0f, 0.0f));  // both cats stand in the zone; no bite
    // Both cats stand about 4.27 from the dog, inside its zone of 6, before anything moves. The
    // chase therefore has to begin from cats that are already in the zone when the run starts, not
    // from one entering it.
    auto& controller = Start(level);
    auto& dog = *Object("Dog").GetComponent<Halvex::Plink::ChaseController>();
    EXPECT_EQ(Track0(dog.gameObject()), "idle");
    auto& orange = CatNamed("CatOrange");
    auto& green = CatNamed("CatGreen");
    Drag({{-1.3f, -2}, {-1.5f, 5}});
    // One line is drawn and the other is missing, so the level is not yet moving and the request
    // is refused.
    dog.StartChasing(&orange.gameObject());  // before the cats run: nothing
    EXPECT_FALSE(dog.isChasing);
    Drag({{1.7f, -2}, {1.5f, 5}});
    ASSERT_EQ(controller.CurrentState(), LevelState::Moving);
    ASSERT_TRUE(TickUntil([&] { return dog.isChasing; }, 1.0));
    EXPECT_EQ(dog.transItemCat.Get(), &orange.gameObject());
    EXPECT_EQ(Track0(dog.gameObject()), "walk");
    // A chaser keeps its first target, so a request for the other cat while it is chasing changes
    // nothing.
    dog.StartChasing(&green.gameObject());
    EXPECT_EQ(dog.transItemCat.Get(), &orange.gameObject());

    // A step at once, the next in the following physics step, then one every 0.3 s.
    std::vector<double> steps{Now()};
    Vec3 last = dog.destinationPos;
    while (steps.size() < 5) {
        world.TickFrames(1);
        if (dog.destinationPos != last) steps.push_back(Now()), last = dog.destinationPos;
    }
    EXPECT_NEAR(steps[1] - steps[0], 0.02, kFrame + 1e-6);
    // A gap may be off by one physics step of 0.02 s, because the chaser's timer is seen to fire
    // on those, and by one more frame from the sampling.
    for (size_t i = 2; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 0.3, 0.02 + kFrame) << i;
    // Always toward orange, never green: the dog drifts left of its start.
    EXPECT_LT(dog.transform().position().x, 0.0f);
    ASSERT_TRUE(TickUntil([&] { return Ended(controller); }));
    EXPECT_EQ(Track0(dog.gameObject()), "win");
    EXPECT_EQ(dog.transItemCat.Get(), &orange.gameObject());
}

TEST_F(LevelProps, AChaserThatCatchesACatLosesTheLevelWithTheHazardIndex) {
    LevelBuilder level = OneCat();
    // Her line passes about 1.7 to the left of the dog, within the zone of 2.5 but farther away
    // than the bite of 0.7 reaches by itself.
    level.Object(Chaser("Dog", {1.8f, -1}, 2.5f, 0.7f));
    auto& controller = Start(level);
    Drag({{0.2f, -5}, {0, 4}});
    ASSERT_TRUE(TickUntil([&] { return Ended(controller); }));
    EXPECT_EQ(controller.CurrentState(), LevelState::Fail);
    EXPECT_EQ(controller.lossFailIndex, 2);
    EXPECT_EQ(CatNamed("CatOrange").CurrentState(), CatState::Fail);
    // The chaser shows the level's result and not its own: it plays "lose" although it caught the
    // cat, just as it plays "win" when the cats get through.
    EXPECT_EQ(Track0(Object("Dog")), "lose");
    // The steps stop with the loss.
    const Vec3 at = Object("Dog").transform().position();
    world.TickSeconds(1.0);
    // A step already under way may still finish, and a step is 0.6 long, so the dog may move up to
    // that far. After another second it must not have moved at all.
    ExpectNear(Object("Dog").transform().position(), at, 0.61f);
    const Vec3 later = Object("Dog").transform().position();
    world.TickSeconds(1.0);
    EXPECT_EQ(Object("Dog").transform().position(), later);
}

// --- Barriers and fail zones -----------------------------------------------------------

TEST_F(LevelProps, ARunningCatOpensTheBarrierOnItsSwitchAndRunsThroughWhereItStood) {
    LevelBuilder level = OneCat();
    level.Object(Barrier({0, 1}, {4, 0.5f}, {-2.5f, -2}));
    auto& controller = Start(level);
    auto& gate = *Object("Gate").GetComponent<Halvex::Plink::BarrierController>();
    auto& button = *Object("Gate/GateSwitch").GetComponent<Engine::SpriteRenderer>();
    EXPECT_TRUE(Object("Gate/GateBar").activeSelf());
    EXPECT_EQ(button.sprite, gate.spriteButtonOn);
    // The line bends over the switch first. From (-2.5, -2) to (0, 4) it crosses y = 1 at x =
    // -1.25, inside the bar's span of -2 to 2, so the level can be passed only if the bar is
    // really gone.
    Drag({{0.2f, -5}, {-2.5f, -2}, {0, 4}});
    ASSERT_TRUE(TickUntil([&] { return gate.IsOpen(); }, 3.0));
    EXPECT_FALSE(Object("Gate/GateBar").activeSelf());
    EXPECT_EQ(button.sprite, gate.spriteButtonOff);
    // Touching the switch again must not close the barrier, and it leaves no second entry in the
    // trace, which is checked at the end.
    gate.CallActionOnTrigger();  // the way back touches it again
    EXPECT_FALSE(Object("Gate/GateBar").activeSelf());
    ASSERT_TRUE(TickUntil([&] { return Ended(controller); }));
    EXPECT_EQ(controller.CurrentState(), LevelState::Pass);
    EXPECT_EQ(Entries("state", "barrier", "Gate").size(), 1u);
}

// A gate across the cat's way at y = -1, on a timer that starts with the run.
Json TimedGate(float closedSeconds, float openSeconds, bool startsOpen) {
    // The bar spans x from -2 to 2, so a cat running near x = 0 cannot go round it. It carries the
    // tag "Fail" like the barrier's bar; opening the gate means switching that object off.
    return {{"name", "TimedGate"},
            {"components", Json::array({{{"type", "TimedGateController"},
                                         {"gateGO", "TimedGateBar"},
                                         {"closedSeconds", closedSeconds},
                                         {"openSeconds", openSeconds},
                                         {"startsOpen", startsOpen}}})},
            {"children", Json::array({{{"name", "TimedGateBar"},
                                       {"tag", "Fail"},
                                       {"position", {0, -1, 0}},
                                       {"components", Json::array({{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {4, 0.5}}},
                                                                   {{"type", "FailTrigger"}}})}}})}};
}

TEST_F(LevelProps, ATimedGateKeepsItsRhythmFromTheMomentTheCatsRun) {
    Start(OneCat().Object(TimedGate(1.0f, 0.5f, false)));
    auto& gate = *Object("TimedGate").GetComponent<Halvex::Plink::TimedGateController>();
    // One cycle is 1.0 s closed and 0.5 s open. A moment on a boundary belongs to the phase that
    // begins there, so 1.0 is open and 1.5 is closed. At 2.6 the gate is 1.1 into its second cycle
    // and open; a time before the run gives the starting state.
    const std::vector<std::pair<double, bool>> closedFirst{{0, false}, {0.99, false}, {1.0, true}, {1.49, true},
                                                           {1.5, false}, {2.6, true}, {-1, false}};
    for (const auto& [t, open] : closedFirst) EXPECT_EQ(gate.OpenAt(t), open) << t;
    // The same lengths now begin with the open phase: open until 0.5, closed until 1.5, then open
    // again, which puts 1.6 just 0.1 into the next cycle.
    gate.startsOpen = true;
    EXPECT_TRUE(gate.OpenAt(0.4));
    EXPECT_FALSE(gate.OpenAt(0.5));
    EXPECT_TRUE(gate.OpenAt(1.6));
    gate.closedSeconds = gate.openSeconds = 0.0f;  // no rhythm: it stays as it starts
    EXPECT_TRUE(gate.OpenAt(3.0));
    // A cycle length that is not a number cannot be divided into phases either, so it is treated
    // like a length of zero.
    gate.openSeconds = std::nanf("");
    EXPECT_TRUE(gate.OpenAt(3.0));
}

// The cat crosses y = -1 about 1.25 s after the run is set off on her way
// out and about 4.4 s on her way back.
TEST_F(LevelProps, ATimedGateLetsThroughOnlyTheCatThatMeetsItOpen) {
    struct Case {
        const char* what;
        float closedSeconds, openSeconds;
        bool startsOpen;
        double waitBeforeDrawing;
        LevelState expected;
    };
    // Times count from the start of the run. The first gate is open from 0.5 to 10.5 s and the
    // second from 0.5 to 5.0 s, so both cover her crossings at about 1.25 and 4.4 s. The third
    // stays closed for 10 s, past both of them.
    const Case cases[] = {
        {"open before she comes", 0.5f, 10.0f, false, 0.0, LevelState::Pass},
        {"the drawing time does not count", 0.5f, 4.5f, false, 3.0, LevelState::Pass},
        {"closed when she comes", 10.0f, 0.5f, false, 0.0, LevelState::Fail},
        {"shut again before she comes", 0.5f, 0.5f, true, 0.0, LevelState::Fail},
    };
    for (const Case& c : cases) {
        auto& controller = Start(OneCat().Object(TimedGate(c.closedSeconds, c.openSeconds, c.startsOpen)));
        world.TickSeconds(c.waitBeforeDrawing);
        // After a wait of 3 s a gate with a closed phase of 0.5 s is still closed, which shows
        // that its timer has not begun.
        EXPECT_EQ(Object("TimedGate/TimedGateBar").activeSelf(), !c.startsOpen) << c.what;
        Drag({{0.2f, -5}, {0, 4}});
        ASSERT_EQ(controller.CurrentState(), LevelState::Moving) << c.what;
        ASSERT_TRUE(TickUntil([&] { return Ended(controller); })) << c.what;
        EXPECT_EQ(controller.CurrentState(), c.expected) << c.what;
        if (c.expected == LevelState::Fail) {
            EXPECT_EQ(controller.lossFailIndex, 2) << c.what;
        }
    }
}

TEST_F(LevelProps, ACatThatReachesAClosedBarrierOrAFailZoneLosesWithIndexTwo) {
    struct Case {
        const char* what;
        Json hazard;
    };
    // The barrier's switch is at (-4, 6), well away from her line, so nothing opens the bar during
    // the run.
    const Case cases[] = {
        {"closed barrier", Barrier({0, 1}, {4, 0.5f}, {-4, 6})},
        {"fail zone", {{"name", "Pond"},
                       {"tag", "Fail"},
                       {"position", {0, 0, 0}},
                       {"components", Json::array({{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {3, 1.5}}},
                                                   {{"type", "FailTrigger"}, {"enableGoFxFail", true}}})}}},
    };
    for (const Case& c : cases) {
        LevelBuilder level = OneCat();
        level.Object(c.hazard);
        auto& controller = Start(level);
        Drag({{0.2f, -5}, {0, 4}});  // lines are drawn across hazards, unlike walls
        ASSERT_EQ(controller.CurrentState(), LevelState::Moving) << c.what;
        ASSERT_TRUE(TickUntil([&] { return Ended(controller); })) << c.what;
        EXPECT_EQ(controller.CurrentState(), LevelState::Fail) << c.what;
        EXPECT_EQ(controller.lossFailIndex, 2) << c.what;
        EXPECT_TRUE(CatNamed("CatOrange").isShowAnimFail) << c.what;
        EXPECT_LT(CatNamed("CatOrange").transform().position().y, 1.0f) << c.what;  // stopped at it
    }
}

// --- The fixed-path creature -------------------------------------------------------------

TEST_F(LevelProps, ACreatureWalksOneBezierSegmentInEightSecondsOnceTheCatsStart) {
    LevelBuilder level;
    // The path object stands away from the origin: the walker's start is its
    // local position there, the end a world position.
    level.Object(Walker({1, 0.5f}, {-5, 2.5f}, {4, 3}, 8.0f));
    // The end of this path lies 8 units to the right of the start at the same height, so progress
    // shows in x alone.
    auto& controller = Start(level);
    auto& walker = *Object("BearPath").GetComponent<Halvex::Plink::FixedMotionController>();
    auto& bear = Object("BearPath/Bear");
    const Vec3 start{-4, 3, 0}, end{4, 3, 0};
    ExpectNear(bear.transform().position(), start, 1e-5f);
    EXPECT_EQ(Track0(bear), "idle");
    world.TickSeconds(1.0);
    ExpectNear(bear.transform().position(), start, 1e-5f);  // waits for the cats

    // The state is set directly and no line is drawn, which isolates the walker's timing from the
    // cats' run.
    controller.SetCurrentState(LevelState::Moving);
    EXPECT_TRUE(walker.isMoving);
    EXPECT_EQ(Track0(bear), "walk");
    world.TickFrames(2);
    // The walker is fastest at the beginning: with both handles on the end its speed there is 3 x
    // 8 units over 8 s, or 3 units a second. It may have moved a little after two frames, but must
    // not have leapt along the path.
    ExpectNear(bear.transform().position(), start, 0.15f);  // no jump at the start
    world.TickSeconds(4.0 - 2 * kFrame);
    // One segment whose handles both sit on the end.
    const float t = walker.progress;
    EXPECT_NEAR(t, 0.5f, 0.01f);
    // Halfway in time is not halfway along the line. At t = 0.5 the start has a weight of 0.125
    // and the end 0.875, so x is -0.5 + 3.5 = 3, well past the middle at 0.
    ExpectNear(bear.transform().position(), Halvex::Plink::Bezier::GetPoint(start, end, end, end, t), 1e-4f);
    // Brings the walk to two frames short of 8 s, where it must still be going; the four frames
    // that follow carry it past the end.
    world.TickSeconds(4.0 - 2 * kFrame);
    EXPECT_TRUE(walker.isMoving);
    world.TickSeconds(4 * kFrame);
    EXPECT_FALSE(walker.isMoving);
    ExpectNear(bear.transform().position(), end, 1e-5f);
    world.TickSeconds(1.0);
    ExpectNear(bear.transform().position(), end, 1e-5f);  // it stands at the end
    // Arriving does not change the animation; it changes with the level's result.
    EXPECT_EQ(Track0(bear), "walk");
    controller.OnBeforeLose(2);
    EXPECT_EQ(Track0(bear), "lose");
}

TEST_F(LevelProps, ACreatureWithNoTimeForItsPathIsAtItsEndInTheFirstStep) {
    // Zero, negative and not-a-number durations give no usable fraction of the path. The walker
    // must go straight to the end, past both waypoints, and must not stop at the first one or
    // divide its way to a broken position.
    for (const float seconds : {0.0f, -1.0f, std::nanf("")}) {
        LevelBuilder level;
        level.Object(Walker({0, 0}, {-4, 3}, {4, 3}, std::isnan(seconds) ? 8.0f : seconds, {{-2, 6}, {2, 6}}));
        auto& controller = Start(level);
        EXPECT_FALSE(Object("BearPath/Waypoint0").activeSelf());  // read, then hidden
        EXPECT_FALSE(Object("BearPath/Waypoint1").activeSelf());
        auto& walker = *Object("BearPath").GetComponent<Halvex::Plink::FixedMotionController>();
        if (std::isnan(seconds)) walker.duration = seconds;  // templates cannot hold one
        controller.SetCurrentState(LevelState::Moving);
        world.TickFrames(2);
        EXPECT_FALSE(walker.isMoving) << seconds;
        ExpectNear(Object("BearPath/Bear").transform().position(), {4, 3, 0}, 1e-5f);
    }
}

// --- Finding the level, the tutorial picture, the shared effect -----------------------------

TEST_F(LevelProps, PropsWorkWithTheFlowsCurrentLevelWhileTheOldOneStillExists) {
    // The old level stays in the scene (it would go at the end of the frame).
    Start(OneCat());
    LevelController* old = session->level();
    LevelBuilder level = OneCat();
    level.Object(Chaser("Dog", {4, 4}, 1.0f, 0.0f)).Object(Walker({0, 0}, {-4, 3}, {4, 3}, 8.0f)).Creature("Mole", {4, -4});
    auto text = std::make_shared<const Json>(Json::parse(level.Text()));
    // Started through the flow and not through the fixture's Start, which leaves the first level
    // standing beside the new one.
    session->flow()->StartLevelWithTemplate(text, 7, false);
    LevelController* current = session->flow()->CurrentLevel();
    ASSERT_NE(current, nullptr);
    ASSERT_NE(current, old);
    world.TickFrames(1);
    // The test depends on this: with two active levels in the scene, a prop that took just any
    // LevelController could end up with the old one.
    ASSERT_TRUE(old && old->gameObject().activeInHierarchy());
    // Looked up under `current` itself, because the fixture's Object goes through the session's
    // level.
    auto prop = [&](const char* name) -> Engine::GameObject& { return current->transform().Find(name)->gameObject(); };
    EXPECT_EQ(prop("Dog").GetComponent<Halvex::Plink::ChaseController>()->levelController.Get(), current);
    EXPECT_EQ(prop("BearPath").GetComponent<Halvex::Plink::FixedMotionController>()->levelController.Get(), current);
    EXPECT_EQ(prop("Mole").GetComponent<Halvex::Plink::ItemAppear>()->levelController.Get(), current);
    // The flow's level wins even when the question is asked from an object inside the old level.
    EXPECT_EQ(LevelController::Current(old->gameObject()), current);
    // Without a level of the flow's, a prop's own level.
    session->flow()->OnGoToLobby();
    EXPECT_EQ(LevelController::Current(old->gameObject()), old);
}

TEST_F(LevelProps, TheTutorialPictureIsHiddenAtTheStartAndShownOnRequest) {
    LevelBuilder level = OneCat();
    // The template does not mark the picture as inactive, so finding it hidden after the start
    // shows that the controller hid it.
    level.Object({{"name", "Tutorial"},
                  {"components", Json::array({{{"type", "TutorialController"}, {"GoTutorialLevel1", "Picture"}}})},
                  {"children", Json::array({{{"name", "Picture"}}})}});
    Start(level);
    auto& tutorial = *Object("Tutorial").GetComponent<Halvex::Plink::TutorialController>();
    EXPECT_EQ(Halvex::Plink::TutorialController::instance.Get(), &tutorial);
    EXPECT_FALSE(Object("Tutorial/Picture").activeSelf());
    tutorial.ShowHideTutorialLevel1(true);
    EXPECT_TRUE(Object("Tutorial/Picture").activeSelf());
    Start(level);  // the next attempt's picture takes over once the old one is gone
    EXPECT_EQ(Halvex::Plink::TutorialController::instance.Get(),
              Object("Tutorial").GetComponent<Halvex::Plink::TutorialController>());
}

TEST_F(LevelProps, TheSharedFailEffectIsOneHiddenObjectOfItsOwn) {
    auto* common = session->levelCommon();
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(Halvex::Plink::LevelCommonController::instance.Get(), common);
    // A second controller goes; one made without an effect makes its own.
    Engine::GameObject* again = Engine::GameObject::Create("LevelCommon2");
    again->AddComponent<Halvex::Plink::LevelCommonController>();
    world.TickFrames(1);
    EXPECT_EQ(Halvex::Plink::LevelCommonController::instance.Get(), common);
    Engine::GameObject::Destroy(&common->gameObject());
    // The first controller has to be gone before the third is created, or the third would be
    // turned away like the second.
    world.TickFrames(1);
    auto* fresh = Engine::GameObject::Create("LevelCommon3")->AddComponent<Halvex::Plink::LevelCommonController>();
    world.TickFrames(1);
    // Nothing gave this controller an effect, so the skeleton found here is one it made itself:
    // hidden, and parented to the controller so that it goes away together with it.
    ASSERT_TRUE(fresh->failFxSkeleton);
    EXPECT_EQ(fresh->failFxSkeleton->skeletonName, "fail_effect");
    EXPECT_FALSE(fresh->failFxSkeleton->gameObject().activeSelf());
    EXPECT_EQ(fresh->failFxSkeleton->transform().parent(), &fresh->transform());
}

}  // namespace
}  // namespace LevelTest
