/*
 * Runs action nodes one at a time or in chains and checks when they call back and what they leave
 * behind on their targets. A test builds a node, fills its fields, registers Record, starts it
 * with Run and advances the world; callback times are then compared with the sum of delay and
 * action time, within one frame of slack. Nodes differ in which of the two times they read, and
 * some do not call back at all, which ends a chain. Loops over several cases destroy their nodes
 * and clear the shared callback list, so that one case cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/TrackEntry.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tw.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "tests/game/level/ActionControllerFixture.h"

using Engine::GameObject;
using Engine::Vec3;
using Halvex::Plink::AnimType;
using Halvex::Plink::GameData;

namespace ActionTest {
namespace {

class ActionControllerTest : public ActionFixture {};

// --- Tweens over goTarget ----------------------------------------------------

TEST_F(ActionControllerTest, MoveStartsEveryTargetTogetherAfterTheDelayAndCallsBackOnceAtTheEnd) {
    // The targets start at different places, which shows that Move goes to one shared end point
    // rather than by a shared offset.
    GameObject* first = Target("First", {0, 0, 0});
    GameObject* second = Target("Second", {10, 0, 0});
    ActionController* node = Node(ActionType::Move, 0.5f, 1.0f);
    node->goTarget = {first, second};
    node->valueVectorTo = {4, 0, 0};
    node->easeType = Engine::Ease::Linear;
    Record(node);

    Run(node);
    EXPECT_TRUE(node->sequence.IsActive());
    // Stops just short of the delay, so a move that started early would already show.
    RunFor(0.5 - kSlack);
    EXPECT_EQ(first->transform().localPosition(), (Vec3{0, 0, 0}));  // still waiting
    EXPECT_EQ(second->transform().localPosition(), (Vec3{10, 0, 0}));
    // 1 s has passed: 0.5 s of delay and half of the move. The first target is half way from 0 to
    // 4, at 2, and the second half way from 10 to 4, at 7.
    RunFor(0.5 + kSlack);  // half way through the move, for both at once
    EXPECT_NEAR(first->transform().localPosition().x, 2.0f, 0.1f);
    EXPECT_NEAR(second->transform().localPosition().x, 7.0f, 0.1f);
    EXPECT_TRUE(callbacks.empty());
    RunFor(1.0);
    // Two targets but one callback, at 0.5 + 1 = 1.5 s; Init, in contrast, calls back for each
    // target.
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], 1.5, kSlack);
    EXPECT_EQ(first->transform().localPosition(), (Vec3{4, 0, 0}));
    EXPECT_EQ(second->transform().localPosition(), (Vec3{4, 0, 0}));
    EXPECT_FALSE(node->sequence.IsActive());  // let go of once complete
}

// All cases start from (1, 1, 0), so Move to (3, 2, 0) ends there while MoveBy ends at (4, 3, 0).
// The expected values also cover the properties that the action must leave alone.
TEST_F(ActionControllerTest, TargetActionsTweenTheirOwnPropertyAndSkipMissingTargets) {
    struct Case {
        ActionType type;
        Vec3 value;
        Vec3 position;  // local position at the end (from (1, 1, 0))
        Vec3 scale;
        Vec3 euler;
    };
    const std::vector<Case> cases = {
        {ActionType::Move, {3, 2, 0}, {3, 2, 0}, {1, 1, 1}, {}},
        {ActionType::MoveBy, {3, 2, 0}, {4, 3, 0}, {1, 1, 1}, {}},
        {ActionType::Scale, {2, 3, 1}, {1, 1, 0}, {2, 3, 1}, {}},
        {ActionType::Rotation, {0, 0, 45}, {1, 1, 0}, {1, 1, 1}, {0, 0, 45}},
        {ActionType::Jump, {5, 1, 0}, {5, 1, 0}, {1, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        callbacks.clear();
        GameObject* target = Target("Target", {1, 1, 0});
        GameObject* gone = Target("Gone");
        ActionController* node = Node(c.type, 0.0f, 0.5f);
        // The missing target stands first, so a node that gave up on it would never reach the
        // second.
        node->goTarget = {gone, target};
        node->valueVectorTo = c.value;
        node->jumpPower = 2.0f;
        node->numJump = 1;
        Record(node);
        GameObject::Destroy(gone);
        // Lets the destruction finish before the node runs, so it meets a target that is already
        // gone.
        world.TickFrames(1);

        Run(node);
        // Half of the 0.5 s action time, near the top of the jump. The jump starts and ends at
        // height 1, so only a check in mid-flight can tell it from a plain move.
        RunFor(0.25);
        if (c.type == ActionType::Jump) {
            EXPECT_GT(target->transform().localPosition().y, 1.5f);  // in the air
        }
        RunFor(0.5);
        EXPECT_EQ(callbacks.size(), 1u);
        const Engine::Transform& t = target->transform();
        EXPECT_NEAR(t.localPosition().x, c.position.x, 1e-4f);
        EXPECT_NEAR(t.localPosition().y, c.position.y, 1e-4f);
        EXPECT_EQ(t.localScale(), c.scale);
        EXPECT_NEAR(t.eulerAngles().z, c.euler.z, 1e-3f);
        // Both objects go before the next case, which creates new ones under the same names.
        GameObject::Destroy(&node->gameObject());
        GameObject::Destroy(target);
        world.TickFrames(1);
    }
}

// An ease number outside the list plays the default ease, as unset does.
TEST_F(ActionControllerTest, EaseNumbersOutsideTheListFallBackToTheDefault) {
    struct Case {
        int number;
        float halfWay;  // eased progress at half the move's time
    };
    // Progress at half time tells the curves apart: linear gives 0.5, an ease that starts slowly
    // gives 0.5 * 0.5 = 0.25, and one that ends slowly gives 1 - 0.5 * 0.5 = 0.75. The numbers 0,
    // 6, 99 and -3 must all land on 0.75.
    const std::vector<Case> cases = {{1, 0.5f}, {0, 0.75f}, {6, 0.75f}, {5, 0.25f}, {99, 0.75f}, {-3, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        GameObject* target = Target("Target");
        ActionController* node = Node(ActionType::Move, 0.0f, 1.0f);
        node->goTarget = {target};
        node->valueVectorTo = {1, 0, 0};
        node->easeType = static_cast<Engine::Ease>(c.number);
        Run(node);
        RunFor(0.5);
        // The tolerance is far smaller than the 0.25 between the expected values, so no curve can
        // pass for another.
        EXPECT_NEAR(target->transform().localPosition().x, c.halfWay, 0.03f);
        GameObject::Destroy(&node->gameObject());
        GameObject::Destroy(target);
        world.TickFrames(1);
    }
}

// Init sets three properties at once: position, scale and rotation, from the three vectors in that
// order. Four targets are listed and one is destroyed, so three callbacks are due, not four and
// not one.
TEST_F(ActionControllerTest, InitCallsBackOncePerPresentTargetWhenItsMoveEnds) {
    std::vector<GameObject*> targets = {Target("A"), Target("B"), Target("C"), Target("Gone")};
    ActionController* node = Node(ActionType::Init, 0.25f, 1.0f);
    for (GameObject* target : targets) node->goTarget.push_back(target);
    node->valueVectorTo = {1, 2, 0};
    node->valueVectorTo2 = {2, 2, 2};
    node->valueVectorTo3 = {0, 0, 90};
    Record(node);
    GameObject::Destroy(targets[3]);
    world.TickFrames(1);

    Run(node);
    // 0.25 s of delay plus half of the 1 s move puts the height at half of 2.
    RunFor(0.75);  // half the move: linear, whatever the node's ease
    EXPECT_NEAR(targets[0]->transform().localPosition().y, 1.0f, 0.05f);
    RunFor(1.0);
    ASSERT_EQ(callbacks.size(), 3u);
    // The callbacks arrive together, at 0.25 + 1 = 1.25 s, since the targets move at the same time
    // and not in turn.
    for (double at : callbacks) EXPECT_NEAR(at, 1.25, kSlack);
    for (int i = 0; i < 3; ++i) {
        const Engine::Transform& t = targets[static_cast<size_t>(i)]->transform();
        EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 0}));
        EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
        EXPECT_NEAR(t.eulerAngles().z, 90.0f, 1e-3f);
    }
}

// --- Delays and callbacks ----------------------------------------------------

// When each kind of node calls back: d is timeDelay (1), t timeAction (0.5).
TEST_F(ActionControllerTest, EachActionCallsBackAfterItsDelayAndActionTime) {
    struct Case {
        ActionType type;
        double callbackAt;
    };
    // With d = 1 and t = 0.5 the sums stay distinct: 1.5 means both times are read, 1.0 only the
    // delay, 0.5 only the action time and 0 neither.
    const std::vector<Case> cases = {
        {ActionType::Active, 1.5},
        {ActionType::ChangeOrderLayer, 1.0},  // at once after the delay
        {ActionType::KillAll, 1.5},
        {ActionType::FadeScene, 1.5},
        {ActionType::ShowPopupWin, 1.5},
        {ActionType::ShowPopupLose, 1.5},
        {ActionType::ForceHidePieces, 0.5},  // the delay is not read
        {ActionType::Vibrator, 0.5},
        {ActionType::Anim, 1.5},           // without a skeleton: t after the delay
        {ActionType::TimeScaleAnim, 0.5},  // without a skeleton: t, no delay
        {ActionType::MoveCombo, 1.0},      // without a skeleton: d
        {ActionType::Fade, 1.0},           // no sprites: only the delay
        {ActionType::Shake, 1.5},          // no camera: no shake, same timing
        {ActionType::None, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        callbacks.clear();
        ActionController* node = Node(c.type, 1.0f, 0.5f);
        Record(node);
        Run(node);
        // Runs well past the latest expected time, 1.5 s, so a second callback would be counted
        // too.
        RunFor(2.5);
        ASSERT_EQ(callbacks.size(), 1u);
        EXPECT_NEAR(callbacks[0], c.callbackAt, kSlack);
        GameObject::Destroy(&node->gameObject());
        world.TickFrames(1);
    }
}

TEST_F(ActionControllerTest, ActiveSwitchesTargetsOnlyOnceTheDelayIsOver) {
    GameObject* target = Target("Target");
    ActionController* node = Node(ActionType::Active, 1.0f, 0.0f);
    node->goTarget = {target};
    node->valueBoolTo = false;
    Record(node);
    Run(node);
    // Stops just before the delay ends; the two slacks that follow then carry the clock over it.
    RunFor(1.0 - kSlack);
    EXPECT_TRUE(target->activeSelf());
    RunFor(2 * kSlack);
    EXPECT_FALSE(target->activeSelf());
    ASSERT_EQ(callbacks.size(), 1u);  // t = 0: in the same step
}

// Three kinds of target: one with both a group and a sprite, one with a sprite only, and one with
// neither, which must be passed over without harm.
TEST_F(ActionControllerTest, ChangeOrderLayerPrefersTheSortingGroupOverTheSprite) {
    GameObject* grouped = Target("Grouped");
    auto* group = grouped->AddComponent<Engine::SortingGroup>();
    auto* groupedSprite = grouped->AddComponent<Engine::SpriteRenderer>();
    GameObject* plain = Target("Plain");
    auto* sprite = plain->AddComponent<Engine::SpriteRenderer>();
    ActionController* node = Node(ActionType::ChangeOrderLayer);
    node->goTarget = {grouped, plain, Target("Bare")};
    node->valueIntTo = 7;
    Run(node);
    // Checked without ticking the world: with no delay set, the order changes within OnAction.
    EXPECT_EQ(group->sortingOrder, 7);
    // The sprite under a group keeps its own order; only the group takes the new one.
    EXPECT_EQ(groupedSprite->sortingOrder, 0);
    EXPECT_EQ(sprite->sortingOrder, 7);
}

// The node has a delay of 3 s, yet the request must be there right after Run, with no frame
// ticked. With vibration switched off there must be no request at all.
TEST_F(ActionControllerTest, VibratorVibratesAtOnceOnlyWhenVibrationIsOn) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Engine::Vibrator::Reset();
        GameData::SetVibrateEnable(enabled);
        ActionController* node = Node(ActionType::Vibrator, 3.0f, 1.0f);
        Run(node);
        ASSERT_EQ(Engine::Vibrator::Requests().size(), enabled ? 1u : 0u);
        if (enabled) {
            EXPECT_EQ(Engine::Vibrator::Requests()[0].pattern, (std::vector<int64_t>{60}));
        }
        GameObject::Destroy(&node->gameObject());
        world.TickFrames(1);
    }
}

// Kept outside the fixture because the listener is a plain function, which can be named again to
// remove it. The count outlives a test, so the test sets it to 0 before use.
int hidePiecesHeard = 0;
void OnForceHidePieces() { ++hidePiecesHeard; }

TEST_F(ActionControllerTest, ForceHidePiecesDispatchesItsEventAtOnce) {
    auto& event = Halvex::Plink::Signals::Get<Halvex::Plink::ForceHidePiecesEvent>();
    event.AddListener(&OnForceHidePieces);
    hidePiecesHeard = 0;
    Run(Node(ActionType::ForceHidePieces, 2.0f, 1.0f));
    EXPECT_EQ(hidePiecesHeard, 1);
    // The signal is shared across the program, so a listener left here would go on counting in
    // later tests.
    event.RemoveListener(&OnForceHidePieces);
}

// Only the piece's tween is put in the Level group; the button's keeps the default group and has
// to survive.
TEST_F(ActionControllerTest, KillAllKillsTheLevelsTweensWithoutCompletingThemAndSparesTheInterfaces) {
    GameObject* piece = Target("Piece");
    GameObject* button = Target("Button");
    bool pieceCompleted = false;
    bool buttonCompleted = false;
    Engine::Tw::MoveLocal(piece->transform(), {10, 0, 0}, 1.0f)
        .SetGroup(Engine::TweenGroup::Level)
        .OnComplete([&] { pieceCompleted = true; });
    Engine::Tw::MoveLocal(button->transform(), {10, 0, 0}, 1.0f).OnComplete([&] { buttonCompleted = true; });
    RunFor(0.1);
    Run(Node(ActionType::KillAll));
    // One tween is left at once, without waiting for a frame, and the checks below show that it is
    // the button's.
    EXPECT_EQ(Engine::TweenManager::Get().ActiveCount(), 1u);
    // Read after the kill. The piece must stay at this place, not jump to 10 as it would on
    // completion.
    const float x = piece->transform().localPosition().x;
    RunFor(1.0);
    EXPECT_FALSE(pieceCompleted);
    EXPECT_EQ(piece->transform().localPosition().x, x);
    EXPECT_TRUE(buttonCompleted);
    EXPECT_FLOAT_EQ(button->transform().localPosition().x, 10.0f);
}

// --- Chains and stopping -----------------------------------------------------

TEST_F(ActionControllerTest, NodesChainThroughTheirCallbackLists) {
    // Times add up along the chain: Walk ends at 0.5 + 1 = 1.5 s, Hide switches the door off at
    // 2.0 s and calls back at 2.25 s. Last passes it on at once, since None uses neither time.
    GameObject* door = Target("Door");
    ActionController* walk = Node(ActionType::Move, 0.5f, 1.0f, "Walk");
    walk->goTarget = {door};
    walk->valueVectorTo = {2, 0, 0};
    ActionController* hide = Node(ActionType::Active, 0.5f, 0.25f, "Hide");
    hide->goTarget = {door};
    ActionController* last = Node(ActionType::None, 0, 0, "Last");
    walk->CallBackEvent.targets = {hide};
    hide->CallBackEvent.targets = {last};
    Record(last);

    Run(walk);
    RunFor(1.5 + kSlack);
    EXPECT_TRUE(door->activeSelf());  // Hide has begun its own delay
    RunFor(0.5);
    EXPECT_FALSE(door->activeSelf());
    RunFor(0.5);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], 2.25, 2 * kSlack);
}

// Each node calls the other with no time between, so plain nested calls would never return. The
// node runs a limited number inside one OnAction and puts the rest off to later frames.
TEST_F(ActionControllerTest, ALoopOfInstantNodesRunsWithoutOverflowingTheStack) {
    ActionController* a = Node(ActionType::None, 0, 0, "A");
    ActionController* b = Node(ActionType::None, 0, 0, "B");
    a->CallBackEvent.targets = {b};
    b->CallBackEvent.targets = {a};
    int calls = 0;
    b->CallBackEvent.AddListener([&] { ++calls; });
    a->OnAction();
    const int atOnce = calls;
    EXPECT_GT(atOnce, 0);
    // Only calls of B are counted, so the limit on inline callbacks is an upper bound here, not an
    // exact number.
    EXPECT_LE(atOnce, ActionController::kMaxInlineCallbacks);
    world.TickFrames(3);  // the rest of the loop goes on, a frame at a time
    EXPECT_GT(calls, atOnce);
    // Both nodes are stopped, so neither is left to carry on the loop.
    a->StopAction();
    b->StopAction();
    const int stopped = calls;
    world.TickFrames(3);
    EXPECT_EQ(calls, stopped);
}

// A node dies with its level; completing its tweens then would run their
// steps on objects that go in the same frame.
TEST_F(ActionControllerTest, ADestroyedNodeKillsItsTweensWhereTheyAreAndCancelsItsDelayedSteps) {
    // Covers two kinds of pending work: the mover has a running tween and the waiter a delayed
    // step. Both lead to the same Next node, so a single callback list shows whether either went
    // on.
    GameObject* target = Target("Target");
    ActionController* mover = Node(ActionType::Move, 0.0f, 1.0f, "Mover");
    mover->goTarget = {target};
    mover->valueVectorTo = {5, 0, 0};
    GameObject* other = Target("Other");
    ActionController* waiter = Node(ActionType::Active, 1.0f, 0.0f, "Waiter");
    waiter->goTarget = {other};
    ActionController* next = Node(ActionType::None, 0, 0, "Next");
    Record(next);
    mover->CallBackEvent.targets = {next};
    waiter->CallBackEvent.targets = {next};

    Run(mover);
    Run(waiter);
    RunFor(0.5);
    GameObject::Destroy(&mover->gameObject());
    GameObject::Destroy(&waiter->gameObject());
    // Far beyond the 1 s that each node needed, so work that survived its node would have shown
    // up.
    RunFor(2.0);
    EXPECT_TRUE(callbacks.empty());
    // Half the time at the default ease is about 0.75 of the way, near 3.75, which lies between
    // the two bounds.
    const float x = target->transform().localPosition().x;  // left half way, not jumped to 5
    EXPECT_GT(x, 1.0f);
    EXPECT_LT(x, 4.0f);
    EXPECT_TRUE(other->activeSelf());  // the delayed step never ran
    EXPECT_EQ(Engine::TweenManager::Get().ActiveCount(), 0u);
}

// Stopping differs from destroying: StopAction takes the running tween to its end, while a
// destroyed node leaves the target where it is. In neither case does the node call back.
TEST_F(ActionControllerTest, AStoppedNodeStillCompletesItsTweens) {
    GameObject* target = Target("Target");
    ActionController* mover = Node(ActionType::Move, 0.0f, 1.0f, "Mover");
    mover->goTarget = {target};
    mover->valueVectorTo = {5, 0, 0};
    Record(mover);
    Run(mover);
    RunFor(0.5);
    mover->StopAction();
    // No frame runs after StopAction, so the jump to the end point has to happen inside the call.
    EXPECT_EQ(target->transform().localPosition(), (Vec3{5, 0, 0}));
    RunFor(1.0);
    EXPECT_TRUE(callbacks.empty());
}

// StopAction leaves a lasting mark: OnAction does nothing even on a node that was idle when
// stopped. ResetAction lifts it, and the next OnAction calls back as usual.
TEST_F(ActionControllerTest, AStoppedNodeIgnoresOnActionUntilReset) {
    ActionController* node = Node(ActionType::None);
    Record(node);
    node->StopAction();
    node->OnAction();
    EXPECT_TRUE(callbacks.empty());
    node->ResetAction();
    node->OnAction();
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(ActionControllerTest, ADestroyedTargetEndsOnlyItsOwnTween) {
    GameObject* stays = Target("Stays");
    GameObject* goes = Target("Goes");
    ActionController* node = Node(ActionType::Move, 0.0f, 1.0f);
    // The target that will be destroyed comes first, so the one behind it must not depend on it.
    node->goTarget = {goes, stays};
    node->valueVectorTo = {3, 0, 0};
    Record(node);
    Run(node);
    RunFor(0.3);
    GameObject::Destroy(goes);
    RunFor(1.0);
    EXPECT_EQ(stays->transform().localPosition(), (Vec3{3, 0, 0}));
    // The callback still comes, once, although one of the two moves never finished.
    EXPECT_EQ(callbacks.size(), 1u);
}

// --- Fades and shake ---------------------------------------------------------

TEST_F(ActionControllerTest, FadeTakesEverySpriteToTheAlphaTogether) {
    auto* a = Target("A")->AddComponent<Engine::SpriteRenderer>();
    auto* b = Target("B")->AddComponent<Engine::SpriteRenderer>();
    // Starts at half alpha and in red, to show that the fade begins from the sprite's own alpha
    // and leaves the other channels alone.
    b->color = {1, 0, 0, 0.5f};
    ActionController* node = Node(ActionType::Fade, 0.5f, 1.0f);
    node->LstSprite = {a, b};
    node->valueFloatTo = 0.0f;
    node->easeType = Engine::Ease::Linear;
    Record(node);
    Run(node);
    // After 0.5 s of delay the fade is half done: from 1 to 0 gives 0.5, and from 0.5 to 0 gives
    // 0.25.
    RunFor(1.0);
    EXPECT_NEAR(a->color.a, 0.5f, 0.03f);
    EXPECT_NEAR(b->color.a, 0.25f, 0.03f);
    RunFor(1.0);
    EXPECT_EQ(a->color.a, 0.0f);
    EXPECT_EQ(b->color, (Engine::Color{1, 0, 0, 0}));
    // One callback for both sprites, at 0.5 + 1 = 1.5 s.
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], 1.5, kSlack);
}

// The action time decides the end, not the length of the shaking. The camera must return to
// exactly where it was, or repeated shakes would make it drift.
TEST_F(ActionControllerTest, ShakeMovesTheCameraAndPutsItBackWhenTheActionTimeEnds) {
    GameObject* camera = Target("Camera", {0, 0, -10});
    ActionController* node = Node(ActionType::Shake, 0.0f, 0.5f);
    node->goCamera = camera;
    node->timeDuration = 0.4f;
    node->countLoop = 3;  // 1.2 s of shaking, cut short at 0.5 s
    node->valueVectorTo = {0.5f, 0.5f, 0};
    node->vibrato = 20;
    Record(node);
    Run(node);
    bool moved = false;
    // 20 frames are a third of a second, inside the 0.5 s action time. Every frame is looked at,
    // because a shaking camera may pass through its resting place on any single one.
    for (int frame = 0; frame < 20; ++frame) {
        world.TickFrames(1);
        moved = moved || !(camera->transform().localPosition() == Vec3{0, 0, -10});
    }
    EXPECT_TRUE(moved);
    RunFor(0.25);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], 0.5, kSlack);
    EXPECT_EQ(camera->transform().localPosition(), (Vec3{0, 0, -10}));
    // The node must not hold on to the shake after cutting it short.
    EXPECT_FALSE(node->tweener.IsActive());
}

// --- Skeleton animation ------------------------------------------------------

TEST_F(ActionControllerTest, AnimCallsBackAfterTheAnimationOrTheActionTime) {
    struct Case {
        AnimType type;
        float timeScale;
        double callbackAt;  // d = 0.5, t = 3, "walk" lasts 2 s
        bool loop;
    };
    // Played to its end, the 2 s animation takes 2 / 2 = 1 s at speed 2 and 2 / 0.5 = 4 s at speed
    // 0.5. Speed 0 would never end and a loop has no end, so both use the action time of 3 s
    // instead.
    const std::vector<Case> cases = {
        {AnimType::End, 2.0f, 0.5 + 1.0, false},
        {AnimType::End, 0.5f, 0.5 + 4.0, false},
        {AnimType::End, 0.0f, 0.5 + 3.0, false},  // a stopped animation calls back after timeAction
        {AnimType::Loop, 2.0f, 0.5 + 3.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        callbacks.clear();
        Engine::SkeletonAnimation* actor = Actor();
        ActionController* node = Node(ActionType::Anim, 0.5f, 3.0f);
        node->animationGO = actor;
        node->nameAnim = "walk";
        node->animType = c.type;
        node->timeScaleAnim = c.timeScale;
        Record(node);
        Run(node);
        EXPECT_EQ(actor->AnimationState().GetCurrent(0), nullptr);  // waits for the delay
        RunFor(0.5 + kSlack);
        Engine::TrackEntry* entry = actor->AnimationState().GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->animationName(), "walk");
        EXPECT_EQ(entry->loop, c.loop);
        EXPECT_EQ(actor->timeScale, c.timeScale);
        // Runs to about 5.5 s, past the latest callback at 0.5 + 4 = 4.5 s.
        RunFor(5.0);
        ASSERT_EQ(callbacks.size(), 1u);
        EXPECT_NEAR(callbacks[0], c.callbackAt, kSlack);
        GameObject::Destroy(&node->gameObject());
        GameObject::Destroy(&actor->gameObject());
        world.TickFrames(1);
    }
}

// Calls SetupAnim directly, so the tracks can be checked at once without a delay or a callback.
TEST_F(ActionControllerTest, SetupAnimMixesTrackZeroAndPlaysTrackOneWhenAsked) {
    Engine::SkeletonAnimation* actor = Actor();
    // Gives track 1 something to play, so that clearing it can be seen.
    actor->AnimationState().SetAnimation(1, "walk", true);
    ActionController* node = Node(ActionType::Anim);
    node->animationGO = actor;
    node->nameAnim = "walk";
    node->isSetMixForAnim = true;
    node->valueAnimMix = 0.3f;
    node->SetupAnim(true);
    Engine::TrackEntry* track0 = actor->AnimationState().GetCurrent(0);
    ASSERT_NE(track0, nullptr);
    EXPECT_FLOAT_EQ(track0->mixDuration, 0.3f);
    Engine::TrackEntry* track1 = actor->AnimationState().GetCurrent(1);
    ASSERT_NE(track1, nullptr);
    EXPECT_TRUE(track1->IsEmptyAnimation());  // the old track 1 fades out

    node->HaveAnimTrack1 = true;
    node->nameAnimTrack1 = "idle";
    node->nameAnim = "missing";  // reported and ignored
    // The unknown name leaves "walk" on track 0, but must not keep track 1 from changing to
    // "idle".
    node->SetupAnim(false);
    EXPECT_EQ(actor->AnimationState().GetCurrent(0)->animationName(), "walk");
    EXPECT_EQ(actor->AnimationState().GetCurrent(1)->animationName(), "idle");
    EXPECT_FALSE(actor->AnimationState().GetCurrent(1)->loop);
}

// The action time of 9 s is a decoy: with the animation played to its end, the travel lasts 2 / 2
// = 1 s.
TEST_F(ActionControllerTest, MoveComboTravelsForTheAnimationsLengthWhenPlayedToTheEnd) {
    Engine::SkeletonAnimation* actor = Actor();
    ActionController* node = Node(ActionType::MoveCombo, 0.5f, 9.0f);
    node->animationGO = actor;
    node->nameAnim = "walk";
    node->animType = AnimType::End;
    node->timeScaleAnim = 2.0f;  // 1 s of walking
    node->valueVectorTo = {4, 0, 0};
    node->valueVectorTo2 = {2, 2, 1};
    node->easeType = Engine::Ease::Linear;
    Record(node);
    Run(node);
    // Half way through the travel after 0.5 s of delay: the position is half of 4, and the scale
    // is half way from 1 to 2. Move and scaling run side by side.
    RunFor(1.0);
    EXPECT_NEAR(actor->transform().localPosition().x, 2.0f, 0.1f);
    EXPECT_NEAR(actor->transform().localScale().x, 1.5f, 0.05f);
    EXPECT_EQ(actor->AnimationState().GetCurrent(0)->animationName(), "walk");
    RunFor(1.0);
    ASSERT_EQ(callbacks.size(), 1u);
    // 0.5 s of delay plus 1 s of walking.
    EXPECT_NEAR(callbacks[0], 1.5, kSlack);
    EXPECT_EQ(actor->transform().localPosition(), (Vec3{4, 0, 0}));
    EXPECT_EQ(actor->transform().localScale(), (Vec3{2, 2, 1}));
}

// The same node is run twice, first on a working skeleton and then on one whose name cannot be
// loaded. The second run never calls back, so a chain would stop there; an Anim node without a
// skeleton does call back.
TEST_F(ActionControllerTest, FadeSkeletonFadesTheTintOrDoesNothingWithoutASkeleton) {
    Engine::SkeletonAnimation* actor = Actor();
    ActionController* node = Node(ActionType::FadeSkeleton, 0.5f, 1.0f);
    node->animationGO = actor;
    node->valueFloatTo = 0.2f;
    Record(node);
    Run(node);
    RunFor(2.0);
    EXPECT_NEAR(actor->Skeleton().color.a, 0.2f, 1e-5f);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], 1.5, kSlack);

    // Removes the first run's callback, or the check for an empty list below would fail.
    callbacks.clear();
    Engine::SkeletonAnimation* broken = Actor();
    broken->skeletonName = "no-such-skeleton";
    node->animationGO = broken;
    Run(node);
    RunFor(2.0);
    EXPECT_TRUE(callbacks.empty());
}

// With a skeleton both times are read: the speed changes at 0.5 s and the callback follows at 1 s.
// Without one, the callback comes after the action time alone.
TEST_F(ActionControllerTest, TimeScaleAnimSetsTheSpeedAfterTheDelay) {
    Engine::SkeletonAnimation* actor = Actor();
    ActionController* node = Node(ActionType::TimeScaleAnim, 0.5f, 0.5f);
    node->animationGO = actor;
    node->timeScaleAnim = 3.0f;
    Record(node);
    Run(node);
    // The three runs end at 0.25, 0.75 and 1.25 s: before the speed change, between it and the
    // callback, and after both.
    RunFor(0.25);
    EXPECT_EQ(actor->timeScale, 1.0f);
    RunFor(0.5);
    EXPECT_EQ(actor->timeScale, 3.0f);
    RunFor(0.5);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], 1.0, kSlack);
}

// --- Sound -------------------------------------------------------------------

TEST_F(ActionControllerTest, SoundIfExistPlaysAfterTheDelayAndStopsAtTheEnd) {
    ActionController* node = Node(ActionType::SoundIfExist, 0.5f, 1.0f);
    node->audioClip = "Meow";
    node->valueFloatTo = 0.8f;
    Record(node);
    Run(node);
    // Ends at 0.25 s, inside the delay; the next two stops, at 0.75 s and 1.75 s, lie after the
    // start and after the end of the sound.
    RunFor(0.25);
    EXPECT_TRUE(sound->calls.empty());
    RunFor(0.5);
    EXPECT_EQ(sound->calls, (std::vector<std::string>{"PlaySfxFromList Meow"}));
    RunFor(1.0);
    // The clip is stopped by name when the action time is over, at 0.5 + 1 = 1.5 s, together with
    // the callback.
    EXPECT_EQ(sound->calls, (std::vector<std::string>{"PlaySfxFromList Meow", "StopSFX Meow"}));
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], 1.5, kSlack);
}

// The missing clip ends the action silently: nothing is played or stopped, and nodes behind it in
// a chain would not run.
TEST_F(ActionControllerTest, SoundNodesWithoutAClipDoNothingAndNeverCallBack) {
    for (ActionType type : {ActionType::SoundIfExist, ActionType::SoundRepeat}) {
        ActionController* node = Node(type, 0.0f, 0.5f);
        Record(node);
        Run(node);
        RunFor(1.0);
    }
    EXPECT_TRUE(sound->calls.empty());
    EXPECT_TRUE(callbacks.empty());
}

// The action time is shared out over the count: 2 s / 4 = 0.5 s apart, so the plays fall at 1,
// 1.5, 2 and 2.5 s. The stop and the callback wait for the full time, at 1 + 2 = 3 s.
TEST_F(ActionControllerTest, SoundRepeatPlaysItsCountEvenlyThenStopsTheClipAndCallsBack) {
    ActionController* node = Node(ActionType::SoundRepeat, 1.0f, 2.0f);
    node->audioClip = "Purr";
    node->countLoop = 4;
    Record(node);
    std::vector<double> plays;
    Run(node);
    // The sound controller records names but no times, so the test goes through 4 s frame by frame
    // and stamps each new entry itself.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        // Entries from this index on are the ones added by the coming frame.
        const size_t before = sound->calls.size();
        world.TickFrames(1);
        for (size_t i = before; i < sound->calls.size(); ++i) {
            if (sound->calls[i] == "PlayRandomSfx Purr") plays.push_back(Elapsed());
        }
    }
    ASSERT_EQ(plays.size(), 4u);
    for (size_t i = 0; i < plays.size(); ++i) EXPECT_NEAR(plays[i], 1.0 + 0.5 * static_cast<double>(i), kSlack);
    EXPECT_EQ(sound->calls.back(), "StopSFX Purr");
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], 3.0, kSlack);
    // No routine may be left behind that could play the clip again.
    EXPECT_EQ(node->RunningRoutineCount(), 0u);
}

TEST_F(ActionControllerTest, EndlessSoundRepeatGoesOnPastItsCallbackUntilStopped) {
    // An endless repeat is spaced by the clip's length, 0.5 s here, and not by dividing the action
    // time.
    sound->clipLengths["Hum"] = 0.5f;
    ActionController* node = Node(ActionType::SoundRepeat, 0.0f, 1.0f);
    node->audioClip = "Hum";
    // A count of -1 means no end. The callback still comes once, after the action time of 1 s,
    // while the clip keeps repeating.
    node->countLoop = -1;
    Record(node);
    Run(node);
    // The slack lets the play due at exactly 2 s fall inside the run.
    RunFor(2.0 + kSlack);
    EXPECT_EQ(callbacks.size(), 1u);
    EXPECT_EQ(std::count(sound->calls.begin(), sound->calls.end(), "PlaySfxIfExist Hum"), 5);  // 0, .5, 1, 1.5, 2
    node->StopAction();
    // Counted after StopAction, so a call made by the stop itself is not mistaken for another
    // repeat.
    const size_t stopped = sound->calls.size();
    RunFor(2.0);
    EXPECT_EQ(sound->calls.size(), stopped);
}

}  // namespace
}  // namespace ActionTest
