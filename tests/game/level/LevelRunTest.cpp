/*
 * Plays small levels from the first drag to the win or loss and checks what happens and when. A
 * test describes its level with a LevelBuilder, passes it to Start, draws a line per cat with
 * Drag, then ticks the world until a state is reached and compares states, positions, animations,
 * sounds and elapsed game time. The level starts by itself on the release of the last line needed,
 * so a test has to drag for each cat before it can wait for movement. Start comes before any
 * lookup of cats or kittens by name, and the fixture's counters (starts, wins, loses) show how
 * often the level reported each event.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/Tw.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Const.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/Menu.h"
#include "game/level/ItemAppear.h"
#include "game/level/Line.h"
#include "game/level/LevelCommonController.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTest {
namespace {

using Halvex::Plink::CatState;
using Halvex::Plink::ItemCat;
using Halvex::Plink::LevelController;
using Halvex::Plink::LevelState;

// State is only seen between ticks, so a measured moment can be off by a frame. The tests use this
// value as tolerance and to step just short of, or just past, a deadline.
constexpr double kFrame = Engine::World::kHeadlessFrame;

// Gives the name of the animation now on track 0. A missing skeleton or an idle track gives an
// empty string, so a comparison fails with a readable message instead of dereferencing null.
std::string Track0(const ItemCat& cat) {
    auto* skeleton = cat.gameObject().GetComponent<Engine::SkeletonAnimation>();
    const Engine::TrackEntry* entry = skeleton ? skeleton->AnimationState().GetCurrent(0) : nullptr;
    return entry ? entry->animationName() : "";
}

// Adds game-time waiting and short access to the session's flow and loss effect. The accessors
// dereference the session's objects directly, so they need a running session.
class LevelRun : public LevelPlay {
protected:
    // Ticks until `done` holds (false after `limit` seconds); returns the game time it held.
    std::optional<double> TickUntil(const std::function<bool()>& done, double limit = 10.0) {
        // The deadline is absolute game time, fixed before the first tick. The condition is tested
        // before the deadline and before any tick, so one that already holds returns at once
        // without advancing the world.
        const double end = world.time().time + limit;
        while (!done()) {
            // Running out of time is reported as an empty optional, not as a failure. Callers
            // assert on the result before they use its time, or dereference it directly where the
            // wait follows from what was already checked.
            if (world.time().time > end) return std::nullopt;
            world.TickFrames(1);
        }
        return world.time().time;
    }
    double Now() { return world.time().time; }
    Halvex::Plink::GamePlayController& flow() { return *session->flow(); }
    Engine::GameObject& FailFx() { return session->levelCommon()->failFxSkeleton->gameObject(); }
};

// Checks the two-step start: the level goes to Moving on the third release, while the cats stay in
// WaitMove and begin to run together a quarter of a second later. After two of three lines nothing
// may start.
TEST_F(LevelRun, ThreeCatsStartTogetherAQuarterSecondAfterTheLastLine) {
    LevelBuilder three;
    three.Cat("CatOrange", 0, {-4, -6}).Cat("CatGreen", 1, {0, -6}).Cat("CatPurple", 2, {4, -6}, false)
        .Kitten("KittenOrange", 0, {-4, 5}).Kitten("KittenGreen", 1, {0, 5}).Kitten("KittenPurple", 2, {4, 5}, false)
        .House("HouseOrange", 0, {-4, -8.5f}).House("HouseGreen", 1, {0, -8.5f}).House("HousePurple", 2, {4, -8.5f});
    auto& level = Start(three);
    Drag({{-3.8f, -5}, {-4, 5}});
    Drag({{0.2f, -5}, {0, 5}});
    EXPECT_EQ(level.CurrentState(), LevelState::Idle);
    EXPECT_EQ(starts, 0);
    Drag({{4.2f, -5}, {4, 5}});
    ASSERT_EQ(level.CurrentState(), LevelState::Moving);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(session->menu()->uiLocked);
    // Drag has already ticked past the release when it returns, so one frame is taken off to get
    // the moment from which the 0.25 s wait counts.
    const double moving = Now() - kFrame;  // the release's frame
    for (const char* name : {"CatOrange", "CatGreen", "CatPurple"}) EXPECT_EQ(CatNamed(name).CurrentState(), CatState::WaitMove);

    const auto running = TickUntil([&] { return CatNamed("CatOrange").CurrentState() == CatState::Moving; });
    ASSERT_TRUE(running);
    // The wait can only end on a frame boundary, hence one frame of tolerance; the extra 1e-6
    // absorbs rounding in the summed time.
    EXPECT_NEAR(*running - moving, 0.25, kFrame + 1e-6);
    for (const char* name : {"CatGreen", "CatPurple"}) EXPECT_EQ(CatNamed(name).CurrentState(), CatState::Moving);
    EXPECT_EQ(Track0(CatNamed("CatOrange")), "run");
    EXPECT_FALSE(CatNamed("CatOrange").boxCollider2d->enabled());  // no more touches
    EXPECT_GE(SoundCount("PlaySfxIfExist"), 3);
}

// Each leg has a fixed duration, so speed follows from the line's length: the 3-unit line is run
// at about 1.5 units per second, and the much longer one several times faster. Both cats therefore
// reach their kittens, and later their houses, on the same frame.
TEST_F(LevelRun, BothLegsTakeTwoSecondsWhateverTheLineLength) {
    LevelBuilder two;
    two.Cat("CatOrange", 0, {-4, -6}).Cat("CatGreen", 1, {4, -6})
        .Kitten("KittenOrange", 0, {-4, -2}).Kitten("KittenGreen", 1, {4, 7})
        .House("HouseOrange", 0, {-4, -8.5f}).House("HouseGreen", 1, {4, -8.5f});
    auto& level = Start(two);
    Drag({{-3.8f, -5}, {-4, -2}});                          // 3 units
    Drag({{4.2f, -5}, {1.5f, 0}, {4.5f, 3}, {4, 7}});      // about 15 units
    ASSERT_EQ(level.CurrentState(), LevelState::Moving);
    auto& orange = CatNamed("CatOrange");
    auto& green = CatNamed("CatGreen");

    // isMoving is true only while a cat runs along a way. It drops during the pickup and rises
    // again for the way home, which lets the same condition time the start of both legs.
    const double start = *TickUntil([&] { return orange.isMoving; });
    EXPECT_TRUE(green.isMoving);
    // numOfMove becomes 1 when the way out is finished, before the cat has stepped beside the
    // kitten.
    const auto orangeMet = TickUntil([&] { return orange.numOfMove == 1; });
    ASSERT_TRUE(orangeMet);
    EXPECT_EQ(green.numOfMove, 1);  // the same frame
    // Both ends of the measured span are rounded to frames, so the tolerance is two frames.
    EXPECT_NEAR(*orangeMet - start, 2.0, 2 * kFrame);

    // Tween to the pickup spot (0.3 s), pickup (0.833 s), then the way back.
    const double back = *TickUntil([&] { return orange.isMoving; });
    // The two chained steps add up to 1.133 s. Each of them ends on a frame boundary, as does the
    // measurement, which is why three frames are allowed.
    EXPECT_NEAR(back - *orangeMet, 0.3 + 0.833, 3 * kFrame);
    EXPECT_TRUE(green.isMoving);
    const auto home = TickUntil([&] { return orange.CurrentState() == CatState::Pass; });
    ASSERT_TRUE(home);
    EXPECT_EQ(green.CurrentState(), CatState::Pass);
    EXPECT_NEAR(*home - back, 2.0, 2 * kFrame);
    // The level passes on the same frame as its last cat; no further tick is needed.
    EXPECT_EQ(level.CurrentState(), LevelState::Pass);
}

// Follows one cat through the whole trip: out, the step beside the kitten, the pickup, and home
// with the kitten as its child.
TEST_F(LevelRun, ACatStopsBesideItsKittenOnTheSideItCameFromAndCarriesItHome) {
    LevelBuilder one;
    one.Cat("CatOrange", 0, {0, -6}).Kitten("KittenOrange", 0, {0, 4}).House("HouseOrange", 0, {-3, -8});
    Start(one);
    auto& cat = CatNamed("CatOrange");
    auto& kitten = Find<Halvex::Plink::ItemKitten>("KittenOrange");
    Drag({{0.2f, -5}, {0, 4}});
    ASSERT_TRUE(TickUntil([&] { return cat.numOfMove == 1; }));
    // Facing is the sign of the x scale. The line drifts only from x 0.2 to 0, and the cat keeps
    // the direction it was placed with.
    EXPECT_GT(cat.transform().localScale().x, 0.0f);  // still facing right, as placed
    EXPECT_EQ(kitten.sortingGroup->sortingOrder, 4);
    // 0.35 s is past the 0.3 s step to the pickup spot but well inside the 0.833 s pickup that
    // follows, so the cat stands still with the pickup animation running.
    world.TickSeconds(0.35);
    // The kitten is at (0, 4); a cat facing right stops to its left and slightly above, at (-0.69,
    // 4.33).
    ExpectNear(cat.transform().position(), {0 - 0.69f, 4 + 0.33f, 0}, 1e-3f);
    EXPECT_EQ(Track0(cat), "gap.meo.con");
    // Together with the 0.35 s above this makes 1.25 s since arrival, just past the 1.133 s that
    // step and pickup take, so the way home has begun.
    world.TickSeconds(0.9);
    // Riding on its mother from now on.
    EXPECT_EQ(kitten.transform().parent(), &cat.transform());
    // The position is local to the cat, so the kitten follows the cat's movement without being
    // moved itself.
    ExpectNear(kitten.transform().localPosition(), Halvex::Plink::ItemKitten::ChildPositionOfMom, 1e-4f);
    EXPECT_EQ(Track0(cat), "run.gapmeocon");
    ASSERT_TRUE(TickUntil([&] { return cat.CurrentState() == CatState::Pass; }));
    // Pass is set before the final position is checked; the extra time lets the cat settle 0.5
    // above the house's position, at (-3, -7.5).
    world.TickSeconds(0.6);
    ExpectNear(cat.transform().position(), {-3, -8 + 0.5f, 0}, 1e-3f);  // in front of its house
    EXPECT_EQ(SoundCount("PlaySfxIfExist") > 0, true);
    EXPECT_EQ(Entries("sound", "clip", "ComeHome").size(), 1u);
}

// Checks the timeline after a win: the flow takes over after 1 s while the level is still visible,
// and the level object is switched off after 2.5 s. Each deadline is probed from both sides.
TEST_F(LevelRun, AWinHandsOverAfterASecondAndHidesTheLevelAfterTwoAndAHalf) {
    LevelBuilder one;
    one.Cat("CatOrange", 0, {0, -6}).Kitten("KittenOrange", 0, {0, 4}).House("HouseOrange", 0, {-3, -8});
    auto& level = Start(one);
    Drag({{0.2f, -5}, {0, 4}});
    const auto won = TickUntil([&] { return level.CurrentState() == LevelState::Pass; });
    ASSERT_TRUE(won);
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(Halvex::Plink::GameData::IsPlaying);
    auto& cat = CatNamed("CatOrange");
    const std::string celebration = Track0(cat);
    // Either of two celebrations is accepted; the name is printed when it is neither.
    EXPECT_TRUE(celebration == "win" || celebration == "win.chamdau") << celebration;
    EXPECT_FALSE(cat.currentLine->gameObject().activeSelf());

    // Stops two frames short of the 1 s deadline. The next three frames end one frame past it, so
    // the hand-over must fall in between.
    world.TickSeconds(1.0 - 2 * kFrame);
    EXPECT_EQ(flow().winHandOvers, 0);
    world.TickSeconds(3 * kFrame);
    EXPECT_EQ(flow().winHandOvers, 1);
    EXPECT_TRUE(level.gameObject().activeSelf());
    // Elapsed time is now 1 s plus a frame, so this step ends at 2.5 s minus one frame, with the
    // level still shown. The three frames after it end two frames past the deadline.
    world.TickSeconds(1.5 - 2 * kFrame);
    EXPECT_TRUE(level.gameObject().activeSelf());
    world.TickSeconds(3 * kFrame);
    EXPECT_FALSE(level.gameObject().activeSelf());
    EXPECT_EQ(flow().loseHandOvers, 0);
    EXPECT_EQ(Entries("state", "flow", "CheckConnectionBeforeWin").size(), 1u);
}

// Orange and green cross paths halfway at the same moment.
LevelBuilder Crossing() {
    LevelBuilder level;
    level.Cat("CatOrange", 0, {-4, -6}).Cat("CatGreen", 1, {4, -6})
        .Kitten("KittenOrange", 0, {4, 5}).Kitten("KittenGreen", 1, {-4, 5})
        .House("HouseOrange", 0, {-4, -8.5f}).House("HouseGreen", 1, {4, -8.5f});
    return level;
}

// Follows a collision from contact to hand-over. The delays all count from the contact's frame:
// the cloud after 0.25 s, the cats' disappearance after 0.3 s, the flow after 2 s.
TEST_F(LevelRun, TwoCatsThatTouchLoseWithTheFightCloudBetweenThem) {
    auto& level = Start(Crossing());
    // This line and the next have the same midpoint, (0.1, 0), and the same length up to a small
    // difference. With equal travel times both cats get there about one second into the run.
    Drag({{-3.8f, -5}, {4, 5}});
    Drag({{4.2f, -5}, {-4, 5}});
    auto& orange = CatNamed("CatOrange");
    auto& green = CatNamed("CatGreen");
    const auto contact = TickUntil([&] { return level.CurrentState() == LevelState::Fail; });
    ASSERT_TRUE(contact);
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(orange.CurrentState(), CatState::Fail);
    EXPECT_EQ(green.CurrentState(), CatState::Fail);
    EXPECT_FALSE(level.isMoving);
    EXPECT_FALSE(Halvex::Plink::GameData::IsPlaying);
    EXPECT_EQ(Entries("sound", "name", "PlayFightClound").size(), 1u);
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(Engine::Vibrator::Requests().size(), 1u);
    EXPECT_EQ(Engine::Vibrator::Requests()[0].pattern, (std::vector<int64_t>{50}));

    // The fight cloud: at the cats' midpoint, scale 3, shown 0.25 s later.
    const Vec3 mid = (orange.transform().position() + green.transform().position()) * 0.5f;
    // The midpoint is recomputed from where the cats stand at the end of the contact's frame, so
    // the tolerance is much wider than for fixed positions.
    ExpectNear(FailFx().transform().position(), mid, 0.15f);
    EXPECT_EQ(FailFx().transform().localScale(), (Vec3{3, 3, 3}));
    EXPECT_FALSE(FailFx().activeSelf());
    world.TickSeconds(0.25);
    EXPECT_TRUE(FailFx().activeSelf());

    // Both cats vanish 0.3 s after the contact; the loss reaches the flow 2 s after it.
    EXPECT_TRUE(orange.gameObject().activeSelf());
    // 0.25 s have passed already; 0.05 s more reach the 0.3 s mark and one extra frame makes sure
    // it is crossed.
    world.TickSeconds(0.05 + kFrame);
    EXPECT_FALSE(orange.gameObject().activeSelf());
    EXPECT_FALSE(green.gameObject().activeSelf());
    // Elapsed so far is 0.3 s plus a frame, so this ends two frames before the 2 s mark. The three
    // frames that follow end one frame after it.
    world.TickSeconds(2.0 - 0.3 - 3 * kFrame);
    EXPECT_EQ(flow().loseHandOvers, 0);
    world.TickSeconds(3 * kFrame);
    EXPECT_EQ(flow().loseHandOvers, 1);
    EXPECT_EQ(flow().winHandOvers, 0);
}

// One cat whose straight way runs through a hazard.
LevelBuilder Hazard(bool fxAtCat, bool electric) {
    // The box near x 0.4 lies across orange's way along x 0, while green runs along x -4 and stays
    // clear. The two flags go into separate places, fxAtCat into the trigger and electric into the
    // level's controller, so tests can switch them independently.
    LevelBuilder level;
    level.Cat("CatOrange", 0, {0, -6}).Cat("CatGreen", 1, {-4, -6})
        .Kitten("KittenOrange", 0, {0, 4}).Kitten("KittenGreen", 1, {-4, 4})
        .House("HouseOrange", 0, {3, -8}).House("HouseGreen", 1, {-3, -8})
        .Box("Spikes", "Fail", {0.4f, -0.5f}, {2, 1}, true,
             Json::array({{{"type", "FailTrigger"}, {"enableGoFxFail", fxAtCat}}}))
        .Controller({{"hasElectricObject", electric}});
    return level;
}

TEST_F(LevelRun, ACatOnAHazardFallsTheOthersCryAndTheElectricEffectShowsAtTheCat) {
    auto& level = Start(Hazard(true, true));
    Drag({{0.2f, -5}, {0, 4}});
    Drag({{-3.8f, -5}, {-4, 4}});
    auto& orange = CatNamed("CatOrange");
    auto& green = CatNamed("CatGreen");
    const auto hit = TickUntil([&] { return level.CurrentState() == LevelState::Fail; });
    ASSERT_TRUE(hit);
    EXPECT_EQ(orange.CurrentState(), CatState::Fail);
    EXPECT_TRUE(orange.isShowAnimFail);
    EXPECT_EQ(Track0(orange), "fall");
    EXPECT_EQ(green.CurrentState(), CatState::Fail);  // stopped by the loss
    EXPECT_EQ(Track0(green), "fail");
    EXPECT_EQ(Entries("sound", "name", "PlayFailColider").size(), 1u);
    ExpectNear(FailFx().transform().position(), orange.transform().position(), 1e-3f);
    EXPECT_EQ(FailFx().transform().localScale(), (Vec3{0.7f, 0.7f, 0.7f}));
    world.TickSeconds(0.25);
    EXPECT_TRUE(FailFx().activeSelf());

    // "fall" plays once, then "fall2" loops.
    const float fall = orange.animationGO->AnimationDuration("fall");
    // A quarter of a second of the fall has been played by now. The remainder computed below has
    // to be positive, or the tick would not land just after the change to the looping animation.
    ASSERT_GT(fall, 0.25f);
    world.TickSeconds(fall - 0.25 + kFrame);
    EXPECT_EQ(Track0(orange), "fall2");
    EXPECT_TRUE(orange.animationGO->AnimationState().GetCurrent(0)->loop);
    EXPECT_TRUE(orange.gameObject().activeSelf());  // a fallen cat stays
    // More than 2 s have now passed since the hit, so the loss has reached the flow, while the
    // fallen cat was never hidden.
    world.TickSeconds(2.0);
    EXPECT_EQ(flow().loseHandOvers, 1);
}

// The effect needs both flags at once. Each pass leaves out one of them and expects the loss to
// happen without the effect.
TEST_F(LevelRun, AHazardShowsNoEffectWithoutAPositionOrAnElectricObject) {
    for (const auto& [fxAtCat, electric] : {std::pair{false, true}, std::pair{true, false}}) {
        auto& level = Start(Hazard(fxAtCat, electric));
        Drag({{0.2f, -5}, {0, 4}});
        Drag({{-3.8f, -5}, {-4, 4}});
        ASSERT_TRUE(TickUntil([&] { return level.CurrentState() == LevelState::Fail; }));
        // Twice the 0.25 s delay after which the effect would appear, so a scheduled one could not
        // be missed.
        world.TickSeconds(0.5);
        EXPECT_FALSE(FailFx().activeSelf()) << fxAtCat << electric;
    }
}

// Fail is final: later losses change nothing, and arriving cats cannot turn it into Pass.
TEST_F(LevelRun, OnlyTheFirstLossCountsAndALostLevelNeverPasses) {
    auto& level = Start(Hazard(true, true));
    Drag({{0.2f, -5}, {0, 4}});
    Drag({{-3.8f, -5}, {-4, 4}});
    ASSERT_TRUE(TickUntil([&] { return level.CurrentState() == LevelState::Fail; }));
    level.OnBeforeLose(1);
    level.OnBeforeLose(2);
    EXPECT_EQ(loses, 1);
    EXPECT_EQ(Engine::Vibrator::Requests().size(), 1u);
    // A second loss handled as a fight would have set the scale to 3.
    EXPECT_EQ(FailFx().transform().localScale(), (Vec3{0.7f, 0.7f, 0.7f}));  // no second effect
    // Cats that still come home do not turn the loss into a win.
    level.OnItemCatMoveCompleted();
    // The second call matches the number of cats in the level, so the count of arrivals alone
    // would be enough for a win.
    level.OnItemCatMoveCompleted();
    EXPECT_EQ(level.CurrentState(), LevelState::Fail);
    EXPECT_EQ(wins, 0);
    // Long enough to pass both the 1 s delay of a win and the 2 s delay of a loss, so a wrong or
    // doubled hand-over would show.
    world.TickSeconds(2.5);
    EXPECT_EQ(flow().loseHandOvers, 1);
    EXPECT_EQ(flow().winHandOvers, 0);
}

// A loss is accepted only while the level is Moving. It is tried in Idle and in Pass, and must
// leave no count and no vibration behind.
TEST_F(LevelRun, ALossBeforeTheCatsRunOrAfterAWinIsIgnored) {
    LevelBuilder one;
    one.Cat("CatOrange", 0, {0, -6}).Kitten("KittenOrange", 0, {0, 4}).House("HouseOrange", 0, {-3, -8});
    auto& level = Start(one);
    level.OnBeforeLose(2);
    EXPECT_EQ(level.CurrentState(), LevelState::Idle);
    Drag({{0.2f, -5}, {0, 4}});
    ASSERT_TRUE(TickUntil([&] { return level.CurrentState() == LevelState::Pass; }));
    level.OnBeforeLose(1);
    EXPECT_EQ(level.CurrentState(), LevelState::Pass);
    EXPECT_EQ(loses, 0);
    EXPECT_TRUE(Engine::Vibrator::Requests().empty());
}

// StartMoving is tried with no line, with one of two lines, and again after the last release has
// started the level. The first two calls are refused, and the third must not report a second
// start.
TEST_F(LevelRun, StartMovingNeedsEveryCatWaitingWithItsLine) {
    auto& level = Start(Crossing());
    level.StartMoving();
    EXPECT_EQ(level.CurrentState(), LevelState::Idle);
    Drag({{-3.8f, -5}, {4, 5}});
    level.StartMoving();  // green has no line yet
    EXPECT_EQ(level.CurrentState(), LevelState::Idle);
    EXPECT_FALSE(level.isMoving);
    EXPECT_EQ(starts, 0);
    Drag({{4.2f, -5}, {-4, 5}});
    ASSERT_EQ(level.CurrentState(), LevelState::Moving);
    level.StartMoving();
    EXPECT_EQ(starts, 1);
}

// The same crossing produces exactly one vibration request when the setting is on, so the empty
// list here comes from the setting alone.
TEST_F(LevelRun, AVibrationSwitchedOffStaysQuiet) {
    Halvex::Plink::GameData::SetVibrateEnable(false);
    auto& level = Start(Crossing());
    Drag({{-3.8f, -5}, {4, 5}});
    Drag({{4.2f, -5}, {-4, 5}});
    ASSERT_TRUE(TickUntil([&] { return level.CurrentState() == LevelState::Fail; }));
    EXPECT_TRUE(Engine::Vibrator::Requests().empty());
}

// Turning is rate-limited: the cat mirrors at most once per 0.2 s even if its way changes
// direction more often.
TEST_F(LevelRun, ACatFacesItsWayAtMostEveryFifthOfASecond) {
    LevelBuilder zigzag;
    zigzag.Cat("CatOrange", 0, {-4, -7}).Kitten("KittenOrange", 0, {4, 5}).House("HouseOrange", 0, {-4, -9});
    Start(zigzag);
    auto& cat = CatNamed("CatOrange");
    // Short zigzags, about 45 units in 2 s: the way turns left and right far
    // more often than every 0.2 s, and fast enough to turn on the way out too.
    std::vector<Vec2> path{{-3.8f, -6}};
    // Gives (0.5, -5.5), (-1.5, -5), (0.5, -4.5) and so on up to (-1.5, 4). x alternates on each
    // point, so each segment reverses the horizontal direction.
    for (int i = 0; i < 20; ++i) path.push_back({i % 2 == 0 ? 0.5f : -1.5f, -6 + 0.5f * static_cast<float>(i + 1)});
    path.push_back({4, 5});
    Drag(path, 0.3f);
    std::vector<double> flips;
    bool right = cat.transform().localScale().x > 0.0f;
    EXPECT_TRUE(right);
    // The condition also records data: TickUntil evaluates it once before each tick, so each
    // frame's facing is compared with the previous one and the time of a change is stored.
    ASSERT_TRUE(TickUntil([&] {
        const bool now = cat.transform().localScale().x > 0.0f;
        if (now != right) flips.push_back(world.time().time);
        right = now;
        return cat.CurrentState() == CatState::Pass;
    }));
    // With few or no turns the spacing check below would hold without testing anything.
    ASSERT_GE(flips.size(), 4u);
    for (size_t i = 1; i < flips.size(); ++i) EXPECT_GE(flips[i] - flips[i - 1], 0.2 - 1e-6) << i;
    EXPECT_FLOAT_EQ(std::abs(cat.transform().localScale().x), 0.5f);  // the base scale, mirrored or not
    EXPECT_FLOAT_EQ(cat.transform().localScale().z, 1.0f);
}

// Covers a line of about 1.7 units that is reduced to a single point. The run still takes its full
// time, and only the following step brings the cat to the kitten.
TEST_F(LevelRun, ALineShorterThanTheMovingStepRunsInPlaceThenTweensToTheKitten) {
    LevelBuilder near;
    near.Cat("CatOrange", 0, {0, -6}).Kitten("KittenOrange", 0, {1.2f, -3.6f}).House("HouseOrange", 0, {-3, -8});
    Start(near);
    auto& cat = CatNamed("CatOrange");
    Drag({{0.2f, -5}, {1.2f, -3.6f}});
    ASSERT_EQ(cat.CurrentState(), CatState::WaitMove);
    ASSERT_EQ(cat.simplifiedLinePoints.size(), 1u);
    ASSERT_TRUE(TickUntil([&] { return cat.isMoving; }));
    // Halfway through the 2 s leg the cat must sit on its only point, as there is no second one to
    // run to.
    world.TickSeconds(1.0);
    ExpectNear(cat.transform().position(), cat.simplifiedLinePoints.front(), 1e-4f);
    ASSERT_TRUE(TickUntil([&] { return cat.numOfMove == 1; }));
    // The 0.3 s step ends beside the kitten at (1.2 - 0.69, -3.6 + 0.33), which is (0.51, -3.27).
    world.TickSeconds(0.3 + kFrame);
    ExpectNear(cat.transform().position(), {1.2f - 0.69f, -3.6f + 0.33f, 0}, 1e-3f);
}

// Two parallel ways at x -3 and x 3 that do not meet, so the cats cause no loss themselves and
// tests can trigger one at a chosen moment.
LevelBuilder SideBySide() {
    LevelBuilder level;
    level.Cat("CatOrange", 0, {-3, -6}).Cat("CatGreen", 1, {3, -6})
        .Kitten("KittenOrange", 0, {-3, 4}).Kitten("KittenGreen", 1, {3, 4})
        .House("HouseOrange", 0, {-3, -8.5f}).House("HouseGreen", 1, {3, -8.5f});
    return level;
}

// With killAllOnEndLevel set, a loss removes the tweens in the Level group and leaves those in the
// General group running. Killing the step to the kitten also cancels the pickup that would follow
// it.
TEST_F(LevelRun, KillAllOnEndLevelStopsThePickupButNotTheInterfacesTweens) {
    LevelBuilder level = SideBySide();
    level.Controller({{"killAllOnEndLevel", true}});
    auto& controller = Start(level);
    float ui = 0.0f;
    // Lasts 10 s so that it is still active when the groups are counted. It writes to a local
    // through a reference, which has to outlive the ticks below.
    Engine::Tw::To([&] { return ui; }, [&](float v) { ui = v; }, 1.0f, 10.0f);  // the General group
    Drag({{-2.8f, -5}, {-3, 4}});
    Drag({{3.2f, -5}, {3, 4}});
    auto& orange = CatNamed("CatOrange");
    ASSERT_TRUE(TickUntil([&] { return orange.numOfMove == 1; }));
    world.TickFrames(1);
    ASSERT_EQ(Engine::TweenManager::Get().ActiveCount(Engine::TweenGroup::Level), 2u);  // both tween to their kittens
    controller.OnBeforeLose(2);
    world.TickFrames(1);
    EXPECT_EQ(Engine::TweenManager::Get().ActiveCount(Engine::TweenGroup::Level), 0u);
    EXPECT_EQ(Engine::TweenManager::Get().ActiveCount(Engine::TweenGroup::General), 1u);
    // Step and pickup would need 1.133 s, so after 1.5 s the kitten would be riding on the cat if
    // the chain had survived.
    world.TickSeconds(1.5);
    EXPECT_NE(Track0(orange), "gap.meo.con");  // the pickup never began
    EXPECT_NE(Find<Halvex::Plink::ItemKitten>("KittenOrange").transform().parent(), &orange.transform());
}

// The counterpart without killAllOnEndLevel: a loss stops only running cats, so one in its pickup
// finishes the trip and reaches Pass while the level stays in Fail.
TEST_F(LevelRun, ACatPickingUpItsKittenWhenTheLevelIsLostStillGoesHome) {
    auto& controller = Start(SideBySide());
    Drag({{-2.8f, -5}, {-3, 4}});
    Drag({{3.2f, -5}, {3, 4}});
    auto& orange = CatNamed("CatOrange");
    ASSERT_TRUE(TickUntil([&] { return orange.numOfMove == 1; }));
    controller.OnBeforeLose(2);
    EXPECT_EQ(orange.CurrentState(), CatState::Moving);  // not running: not stopped
    ASSERT_TRUE(TickUntil([&] { return orange.CurrentState() == CatState::Pass; }));
    EXPECT_EQ(CatNamed("CatGreen").CurrentState(), CatState::Pass);
    // Gives the level two more frames in which the completed arrivals could wrongly count as a
    // win.
    world.TickFrames(2);
    EXPECT_EQ(controller.CurrentState(), LevelState::Fail);
    EXPECT_EQ(wins, 0);
}

// The creature sits at (-3, -1), on orange's way. The first touch wakes it, loses the level and
// makes the cat fall, all visible on the same frame.
TEST_F(LevelRun, ACreaturePopsUpOnceUnderARunningCatAndCries) {
    LevelBuilder level;
    level.Cat("CatOrange", 0, {-3, -6}).Cat("CatGreen", 1, {3, -6})
        .Kitten("KittenOrange", 0, {-3, 4}).Kitten("KittenGreen", 1, {3, 4})
        .House("HouseOrange", 0, {-3, -8.5f}).House("HouseGreen", 1, {3, -8.5f})
        .Creature("Mole", {-3, -1}, 2.0f);
    auto& controller = Start(level);
    auto& mole = Find<Halvex::Plink::ItemAppear>("Mole");
    EXPECT_TRUE(mole.isIdle);
    EXPECT_EQ(mole.meshRenderer->sortingOrder, -1);
    Drag({{-2.8f, -5}, {-3, 4}});
    Drag({{3.2f, -5}, {3, 4}});
    const auto popped = TickUntil([&] { return !mole.isIdle; });
    ASSERT_TRUE(popped);
    EXPECT_EQ(controller.CurrentState(), LevelState::Fail);
    EXPECT_EQ(CatNamed("CatOrange").CurrentState(), CatState::Fail);
    EXPECT_EQ(Track0(CatNamed("CatOrange")), "fall");
    EXPECT_EQ(mole.meshRenderer->sortingOrder, 20);
    EXPECT_FLOAT_EQ(mole.animationGO->timeScale, 2.0f);
    EXPECT_EQ(loses, 1);
    // At speed 2: 0.3835 s of "chui.len", 0.25 s of "idle", then "khoc" at normal speed.
    world.TickSeconds(0.3835 + 0.25 + 2 * kFrame);
    // The configured speed applies only to the appearing and idle animations; the crying that
    // follows resets it to 1.
    EXPECT_FLOAT_EQ(mole.animationGO->timeScale, 1.0f);
    // A second touch (the fallen cat lies on it) does not fire it again.
    mole.OnTriggerEnter2D(CatNamed("CatGreen").gameObject().GetComponent<Engine::Collider2D>());
    EXPECT_EQ(loses, 1);
}

}  // namespace
}  // namespace LevelTest

namespace LevelTest {
namespace {

// The pose may differ from cat to cat, so the test reads which one is playing and derives the
// expected touch area from it.
TEST_F(LevelRun, EachIdlePoseHasItsOwnTouchArea) {
    LevelBuilder three;
    three.Cat("CatOrange", 0, {-4, -6}).Cat("CatGreen", 1, {0, -6}).Cat("CatPurple", 2, {4, -6})
        .Kitten("KittenOrange", 0, {-4, 5}).Kitten("KittenGreen", 1, {0, 5}).Kitten("KittenPurple", 2, {4, 5});
    Start(three);
    for (const char* name : {"CatOrange", "CatGreen", "CatPurple"}) {
        auto& cat = CatNamed(name);
        const std::string idle = Track0(cat);
        const auto& idles = Halvex::Plink::Const::StringMomIdles;
        // The pose's index in the list of idles is also the index of its collider offset, so the
        // two tables have to keep the same order.
        const auto it = std::find(idles.begin(), idles.end(), idle);
        ASSERT_NE(it, idles.end()) << idle;
        const size_t i = static_cast<size_t>(it - idles.begin());
        ASSERT_TRUE(cat.boxCollider2d);
        EXPECT_EQ(cat.boxCollider2d->offset, Halvex::Plink::Const::StartBoxColliderOffset[i]) << name;
        EXPECT_EQ(cat.boxCollider2d->size, (Vec2{4.8f, 4.8f}));
        EXPECT_TRUE(cat.boxCollider2d->isTrigger);
        // Dropping the first three letters turns "CatOrange" into "Orange", which selects the
        // expected skin "orange".
        EXPECT_EQ(cat.animationGO->Skeleton().skinName(), std::string(name).substr(3) == "Orange" ? "orange"
                                                          : std::string(name).substr(3) == "Green"  ? "green"
                                                                                                     : "purple");
    }
}

// The trace lists states in the order they were entered. The level is started with number 3, which
// is also the key for finding its entries, while cats are found by object name.
TEST_F(LevelRun, TheTraceTellsTheLevelsAndCatsStates) {
    LevelBuilder one;
    one.Cat("CatOrange", 0, {0, -6}).Kitten("KittenOrange", 0, {0, 4}).House("HouseOrange", 0, {-3, -8});
    auto& level = Start(one, 3);
    Drag({{0.2f, -5}, {0, 4}});
    ASSERT_TRUE(TickUntil([&] { return level.CurrentState() == LevelState::Pass; }));
    std::vector<std::string> levelStates, catStates;
    for (const Json& e : Entries("state", "level", 3)) levelStates.push_back(e["state"]);
    for (const Json& e : Entries("state", "cat", "CatOrange")) catStates.push_back(e["state"]);
    EXPECT_EQ(levelStates, (std::vector<std::string>{"Idle", "Moving", "Pass"}));
    EXPECT_EQ(catStates, (std::vector<std::string>{"WaitMove", "Moving", "Pass"}));
}

// --- Scripted scenes that reach the screen ----------------------------------------------

TEST_F(LevelRun, AScriptedFadeSceneCoversTheScreenWithTheLobbysFadePanelAndUncoversIt) {
    // The lobby's panel: a full-screen image, hidden and clear until a fade.
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::RectTransform& rect = Engine::RectTransform::Create("Panel", &canvas->transform());
    // Anchors at opposite corners stretch the panel over its whole parent, whatever the canvas
    // size.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    auto* image = rect.gameObject().AddComponent<Engine::Image>();
    image->SetColor(Engine::Color::Black().WithAlpha(0.0f));
    rect.gameObject().SetActive(false);
    // Has to be set before Start, because the scripted node runs while the level starts and needs
    // the panel then.
    session->menu()->panel = &rect.gameObject();

    LevelBuilder level = SideBySide();
    // The object carries the action, and naming it in the controller's EventInit makes the level
    // run it at the start, without any drag.
    level.Object({{"name", "Cover"},
                  {"components", Json::array({{{"type", "ActionController"}, {"actionType", 6}, {"timeAction", 2.0}}})}})
        .Controller({{"EventInit", {"Cover"}}});
    Start(level);
    const double start = Now() - kFrame;  // GameOn ran the node before the first frame
    std::vector<std::pair<double, float>> alphas;
    while (Now() - start < 1.5) {
        // Stores -1 while the panel is inactive, so that hidden can be told apart from shown but
        // fully transparent, which is 0.
        alphas.push_back({Now() - start, rect.gameObject().activeSelf() ? image->color().a : -1.0f});
        world.TickFrames(1);
    }
    // Returns the first sample at or after the given time. -2 means that no sample is that late, a
    // value neither a real alpha nor the hidden mark can have.
    auto alphaAt = [&](double t) {
        for (const auto& [at, alpha] : alphas) {
            if (at >= t) return alpha;
        }
        return -2.0f;
    };
    EXPECT_GT(alphaAt(0.1), 0.0f);           // shown, fading in
    EXPECT_LT(alphaAt(0.1), 1.0f);
    // 0.4 s lies between the end of the fade at 0.25 s and the start of uncovering at 0.5 s, so
    // the alpha is exactly 1 there.
    EXPECT_FLOAT_EQ(alphaAt(0.4), 1.0f);     // covered: the fade takes 0.25 s
    EXPECT_LT(alphaAt(0.6), 1.0f);           // uncovering from 0.5 s
    EXPECT_FLOAT_EQ(alphaAt(1.0), -1.0f);    // hidden again
}

}  // namespace
}  // namespace LevelTest
