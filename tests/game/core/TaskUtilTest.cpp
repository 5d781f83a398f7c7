/*
 * Checks delayed calls and image fades that run as routines on an owning component and follow
 * scaled game time. Starting a routine runs its first step at once; later steps need frames, which
 * the tests advance by hand with TickFrames at 60 per second. The callback from Count shows
 * whether, how often and in which frame a routine completed. A routine that is stopped, or that
 * loses its owner or image, ends without calling back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/core/Callback.h"
#include "game/core/TaskUtil.h"

using Engine::Color;
using Engine::Component;
using Engine::GameObject;
using Engine::Image;
using Engine::World;
using Halvex::Plink::Callback;
using Halvex::Plink::TaskUtil;

namespace {

class Owner final : public Component {};

// Schedules its call from inside Update, as game components do.
class SchedulesInUpdate final : public Component {
public:
    std::function<void()> action;
    void Update() override {
        // Update runs each frame, so the flag limits the component to one scheduled call.
        if (done_) return;
        done_ = true;
        TaskUtil::Schedule(this, action, 0.0f);
    }

private:
    bool done_ = false;
};

class TaskUtilTest : public ::testing::Test {
protected:
    World world;
    GameObject* object = GameObject::Create("owner");
    Owner* owner = object->AddComponent<Owner>();
    Image* image = object->AddComponent<Image>();
    int calls = 0;
    int64_t calledFrame = -1;

    // The callback captures the fixture and writes to its counters, so it must not run after the
    // fixture is gone.
    Callback Count() {
        return [this] {
            ++calls;
            calledFrame = world.time().frameCount;
        };
    }
    int64_t Frame() { return world.time().frameCount; }
};

}  // namespace

TEST_F(TaskUtilTest, ScheduleWithZeroDelayRunsInTheNextFrameNotAtOnce) {
    TaskUtil::Schedule(owner, Count(), 0.0f);
    EXPECT_EQ(calls, 0);
    world.TickFrames(1);
    EXPECT_EQ(calls, 1);
    world.TickFrames(5);
    EXPECT_EQ(calls, 1) << "the action runs exactly once";
}

TEST_F(TaskUtilTest, ScheduleFromInsideAFrameWaitsForTheNextFrame) {
    GameObject* other = GameObject::Create("scheduler");
    auto* scheduler = other->AddComponent<SchedulesInUpdate>();
    scheduler->action = Count();
    world.TickFrames(1);  // Update schedules, routines of the same frame follow
    EXPECT_EQ(calls, 0);
    world.TickFrames(1);
    EXPECT_EQ(calls, 1);
    // Update schedules in frame 1 and the call comes in frame 2, although the delay is zero.
    EXPECT_EQ(calledFrame, 2);
}

TEST_F(TaskUtilTest, ScheduleRunsInTheFirstFrameWhoseGameTimeReachesTheDelay) {
    struct Case {
        float delay;
        float timeScale;
        int64_t frames;  // at 60 fps
    };
    // A frame adds timeScale / 60 seconds: 0.1 s takes 6 frames at scale 1 and 12 at scale 0.5,
    // while 0.11 s is 6.6 frames and waits for the 7th. A negative or NaN delay acts like zero,
    // which still means the next frame.
    const std::vector<Case> cases = {
        {0.1f, 1.0f, 6},   {0.25f, 1.0f, 15}, {0.4f, 1.0f, 24},  {1.0f, 1.0f, 60}, {1.5f, 1.0f, 90},
        {0.11f, 1.0f, 7},  {0.1f, 0.5f, 12},  {1.0f, 2.0f, 30},  {0.5f, 0.25f, 120}, {-1.0f, 1.0f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " at time scale " << c.timeScale);
        world.time().timeScale = c.timeScale;
        calls = 0;
        // The world runs on from case to case, so the frame of the call is measured from here.
        const int64_t start = Frame();
        TaskUtil::Schedule(owner, Count(), c.delay);
        // The ten extra frames would reveal a call that comes late or twice.
        world.TickFrames(static_cast<int>(c.frames) + 10);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(calledFrame - start, c.frames);
    }
}

TEST_F(TaskUtilTest, DisablingOrDestroyingTheOwnerCancelsForGood) {
    const std::vector<std::pair<const char*, std::function<void()>>> stops = {
        {"component disabled", [&] { owner->SetEnabled(false); }},
        {"object deactivated", [&] { object->SetActive(false); }},
        {"routines stopped", [&] { owner->StopAllRoutines(); }},
    };
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        calls = 0;
        TaskUtil::Schedule(owner, Count(), 0.5f);
        // The delay is 30 frames, so the stop comes while the call is still waiting. The 60 frames
        // after enabling would be enough for it to run if it had only been paused.
        world.TickFrames(10);
        stop();
        world.TickFrames(10);
        // These two lines undo whichever stop was used, so the next case starts with an enabled
        // owner on an active object.
        owner->SetEnabled(true);
        object->SetActive(true);
        world.TickFrames(60);
        EXPECT_EQ(calls, 0) << "enabling again does not restart the call";
        EXPECT_EQ(owner->RunningRoutineCount(), 0u);
    }

    TaskUtil::Schedule(owner, Count(), 0.5f);
    GameObject::Destroy(object);
    world.TickFrames(60);
    EXPECT_EQ(calls, 0);
}

TEST_F(TaskUtilTest, TheHandleStopsOneCallAndLeavesOthers) {
    int other = 0;
    auto handle = TaskUtil::Schedule(owner, Count(), 0.5f);
    TaskUtil::Schedule(owner, [&] { ++other; }, 0.5f);
    // 0.5 s is 30 frames, so both calls are still waiting at frame 29. The five frames further
    // down pass the due one, and only the call that was not stopped runs.
    world.TickFrames(29);
    EXPECT_TRUE(handle.IsRunning());
    owner->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    world.TickFrames(5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(TaskUtilTest, ScheduleWithoutAnOwnerDoesNothing) {
    // With no component to run the routine, the handle is one that is not running, and it can
    // still be asked.
    auto handle = TaskUtil::Schedule(nullptr, Count(), 0.0f);
    world.TickFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(calls, 0);
}

TEST_F(TaskUtilTest, FadeInStartsFromZeroWhateverTheAlphaAndRisesToTheTarget) {
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    owner->StartRoutine(TaskUtil::FadeIn(image, 1.0f, 0.25f, Count()));
    EXPECT_FLOAT_EQ(image->color().a, 0.0f) << "the first step drops the alpha at once";
    // 0.25 s is 15 frames. The loop covers the first 14, where alpha grows evenly: after frame 6
    // it is 6 / 60 / 0.25 = 0.4.
    for (int frame = 1; frame < 15; ++frame) {
        world.TickFrames(1);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(image->color().a, frame / 60.0 / 0.25, 1e-5);
        EXPECT_EQ(calls, 0);
    }
    world.TickFrames(1);
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 1.0f)) << "exactly the target, colour kept";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(owner->RunningRoutineCount(), 0u);
}

TEST_F(TaskUtilTest, FadeInFollowsScaledTimeToAPartialTarget) {
    world.time().timeScale = 0.5f;
    owner->StartRoutine(TaskUtil::FadeIn(image, 0.6f, 0.25f));
    world.TickFrames(15);
    // 15 frames at scale 0.5 make 0.125 s, half of the fade, so the alpha is half of 0.6.
    EXPECT_NEAR(image->color().a, 0.3f, 1e-5) << "half way after 0.125 s of game time";
    world.TickFrames(15);
    EXPECT_FLOAT_EQ(image->color().a, 0.6f);
    EXPECT_EQ(owner->RunningRoutineCount(), 0u);
}

TEST_F(TaskUtilTest, FadeInWithoutTimeSetsTheTargetWithoutWaitingAFrame) {
    // NaN compares false with every number, so a plain `time <= 0` check would let it through; it
    // has to end up with zero and the negative time.
    for (float time : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(time);
        calls = 0;
        image->SetColor(Color::White().WithAlpha(0.1f));
        owner->StartRoutine(TaskUtil::FadeIn(image, 0.8f, time, Count()));
        EXPECT_FLOAT_EQ(image->color().a, 0.8f);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(TaskUtilTest, FadeOutLeavesTheAlphaOfTheLastStepBelowTheEnd) {
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    owner->StartRoutine(TaskUtil::FadeOut(image, 0.25f, Count()));
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    image->SetColor({0.9f, 0.8f, 0.7f, 1.0f});  // red, green and blue are read anew each frame
    for (int frame = 1; frame < 15; ++frame) {
        world.TickFrames(1);
        SCOPED_TRACE(frame);
        // The alpha falls evenly over 15 frames: after frame 6 it is 1 - 6/15 = 0.6.
        EXPECT_NEAR(image->color().a, 1.0 - frame / 15.0, 1e-5);
        EXPECT_EQ(calls, 0);
    }
    world.TickFrames(1);
    EXPECT_EQ(calls, 1);
    // The last frame calls back without another step, so the alpha stays at the value of frame 14,
    // 1 - 14/15 = 1/15.
    EXPECT_NEAR(image->color().a, 1.0 / 15.0, 1e-5) << "the completion hides the image, not the fade";
    EXPECT_FLOAT_EQ(image->color().r, 0.9f);
}

TEST_F(TaskUtilTest, FadeOutShorterThanAFrameCompletesInTheNextFrame) {
    image->SetColor(Color::White().WithAlpha(0.7f));
    owner->StartRoutine(TaskUtil::FadeOut(image, 0.001f, Count()));
    EXPECT_EQ(calls, 0);
    // One frame is about 0.0167 s, already more than 0.001 s, so the fade ends before any step
    // changes the alpha of 0.7.
    world.TickFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(image->color().a, 0.7f);
}

TEST_F(TaskUtilTest, FadeOutWithoutTimeClearsAtOnceInsteadOfDividingByZero) {
    for (float time : {0.0f, -0.25f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(time);
        calls = 0;
        image->SetColor(Color::White());
        owner->StartRoutine(TaskUtil::FadeOut(image, time, Count()));
        // Unlike a timed fade, this one reaches exactly 0, and it calls back before StartRoutine
        // returns.
        EXPECT_FLOAT_EQ(image->color().a, 0.0f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(owner->RunningRoutineCount(), 0u);
    }
}

TEST_F(TaskUtilTest, ADestroyedImageEndsTheFadeQuietly) {
    GameObject* panel = GameObject::Create("panel");
    // The image sits on another object than the owner, so destroying the panel does not stop the
    // routines; they have to notice the loss themselves.
    Image* panelImage = panel->AddComponent<Image>();
    owner->StartRoutine(TaskUtil::FadeIn(panelImage, 1.0f, 0.25f, Count()));
    owner->StartRoutine(TaskUtil::FadeOut(panelImage, 0.25f, Count()));
    world.TickFrames(3);
    GameObject::Destroy(panel);
    // Both fades last 15 frames, so 30 more would have brought their callbacks.
    world.TickFrames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(owner->RunningRoutineCount(), 0u);

    // A null image is treated like a destroyed one: no callback comes, not even for the fade
    // without time, which otherwise completes at once.
    owner->StartRoutine(TaskUtil::FadeIn(nullptr, 1.0f, 0.25f, Count()));
    owner->StartRoutine(TaskUtil::FadeOut(nullptr, 0.0f, Count()));
    EXPECT_EQ(calls, 0);
}
