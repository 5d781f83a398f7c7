/*
 * Runs an Animator on a wallet label and checks its current state, its triggers and the values its
 * clips write to alpha, position, scale and rotation. LabelStates supplies a two-state setup and
 * SetUp puts it on the label, so each test begins in Idle. A trigger set by a test is looked at on
 * the next tick, so a tick has to follow before the state changes. Values marked relative are
 * added to what the label had on entering the state.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

// The "+N" label of the wallet: hidden while Idle; Show pops it up and fades it, then back to Idle.
std::vector<AnimatorState> LabelStates() {
    AnimatorState idle;
    idle.name = "Idle";
    // A single key holds its value for the whole clip, so this keeps the label at alpha 0 while
    // Idle.
    idle.clip.tracks = {{"", AnimatorProperty::Alpha, false, Ease::Linear, {{0, 0}}}};
    idle.transitions = {{"Show", "Show"}};
    AnimatorState show;
    show.name = "Show";
    show.next = "Idle";
    // Full alpha lasts until 0.8 s and fades to 0 at 1 s. The position track is relative, hence
    // true, and lifts the label by up to 100 from wherever it stands. Scale jumps past 1 and
    // settles at 0.4 s.
    show.clip.tracks = {
        {"", AnimatorProperty::Alpha, false, Ease::Linear, {{0, 1}, {0.8f, 1}, {1, 0}}},
        {"", AnimatorProperty::PositionY, true, Ease::Linear, {{0, 0}, {1, 100}}},
        {"", AnimatorProperty::Scale, false, Ease::Linear, {{0, 0.5f}, {0.2f, 1.2f}, {0.4f, 1}}},
    };
    return {idle, show};
}

class AnimatorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        label = &Centered("TextCoinDetail", {200, 80}, {0, 500});
        group = label->gameObject().AddComponent<CanvasGroup>();
        label->gameObject().AddComponent<Text>()->text = "+20";
        // The object is inactive while the animator is added and filled in, so the animator first
        // wakes with its states and default state in place. Activating it then enters Idle without
        // a tick.
        label->gameObject().SetActive(false);
        animator = label->gameObject().AddComponent<Animator>();
        animator->defaultState = "Idle";
        animator->states = LabelStates();
        label->gameObject().SetActive(true);
    }

    RectTransform* label = nullptr;
    CanvasGroup* group = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndATriggerMovesItOn) {
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    animator->SetTrigger("Show");
    world.TickFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Show");
    EXPECT_FALSE(animator->IsTriggerSet("Show"));  // used up
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    world.TickSeconds(0.2);
    EXPECT_NEAR(label->transform().localScale().x, 1.2f, 0.02f);
    // The y value follows the animator's own clock, since the number of ticks spent in Show is one
    // more than the 0.2 s just ticked.
    EXPECT_NEAR(label->anchoredPosition().y, 500 + 100 * animator->stateTime(), 1e-3f);
}

TEST_F(AnimatorTest, AClipThatEndsGoesToItsNextStateWithItsLastValuesApplied) {
    animator->SetTrigger("Show");
    // Show lasts 1 s, so 1.05 s takes it past its end and on to Idle through next.
    world.TickSeconds(1.05);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // Idle has no scale track, so this is the last key of Show, which must be applied even when a
    // tick jumps over the end of the clip.
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f);
    // The relative move put the label back where it was when it left Show.
    EXPECT_NEAR(label->anchoredPosition().y, 500, 1e-3f);
}

TEST_F(AnimatorTest, TriggersWaitForATransitionAndCanBeReset) {
    animator->Play("Show");
    animator->SetTrigger("Show");  // Show has no transition on "Show": the trigger waits
    world.TickFrames(1);
    EXPECT_TRUE(animator->IsTriggerSet("Show"));
    world.TickSeconds(1.05);  // back in Idle, the waiting trigger fires at once
    EXPECT_TRUE(animator->IsInState("Show"));
    // Play changes state directly, without a trigger, so the Show just started is dropped.
    animator->Play("Idle");
    animator->SetTrigger("Show");
    animator->ResetTrigger("Show");
    world.TickFrames(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->Play("Missing");  // an error, nothing changes
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionsRestartAShakeWithoutDrift) {
    AnimatorState idle;
    idle.name = "Idle";
    AnimatorState nudge;
    nudge.name = "Hint";
    nudge.next = "Idle";
    nudge.clip.tracks = {{"", AnimatorProperty::RotationZ, true, Ease::Linear, {{0, 0}, {0.1f, 10}, {0.3f, -10}, {0.4f, 0}}}};
    animator->states = {idle, nudge};
    // These apply whatever the current state is, so Hint can interrupt itself, which a transition
    // on Idle could not do.
    animator->anyStateTransitions = {{"Hint", "Hint"}, {"Idle", "Idle"}};
    label->transform().SetLocalEulerAngles({0, 0, 5});
    // The states were replaced while the animator was already running, so Play enters the new
    // Idle.
    animator->Play("Idle");
    animator->SetTrigger("Hint");
    world.TickSeconds(0.1);
    EXPECT_NEAR(label->transform().localEulerAngles().z, 15, 0.5f);
    animator->SetTrigger("Hint");  // again, mid-shake
    world.TickFrames(1);
    // The restart counts from the resting 5 degrees: one frame is a sixth of the 0.1 s to the
    // first key, so 10 / 6 is added. Counting from the angle in mid-shake would give about 16.7
    // and drift further with each restart.
    EXPECT_NEAR(label->transform().localEulerAngles().z, 5 + 10.0f / 6.0f, 0.5f);
    animator->SetTrigger("Idle");
    world.TickFrames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Leaving Hint early takes its relative turn back out.
    EXPECT_FLOAT_EQ(label->transform().localEulerAngles().z, 5);
}

TEST_F(AnimatorTest, ReEnablingStartsOverInTheDefaultState) {
    animator->SetTrigger("Show");
    world.TickFrames(1);
    animator->SetEnabled(false);
    world.TickSeconds(2);
    EXPECT_TRUE(animator->IsInState("Show"));  // a disabled animator stands still
    animator->SetTrigger("Show");
    animator->SetEnabled(true);
    // Enabling enters the default state at once, with no tick, and drops the trigger set while the
    // animator was disabled.
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsTriggerSet("Show"));
}

}  // namespace
