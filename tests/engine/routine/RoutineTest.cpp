#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

using namespace Engine;

namespace {

class Host final : public Component {};

// Appends the frame count to `frames` at each step it reaches.
Routine Steps(World* world, std::vector<int64_t>* frames, double seconds) {
    frames->push_back(world->time().frameCount);
    co_await Wait{seconds};
    frames->push_back(world->time().frameCount);
    co_await NextFrame{};
    frames->push_back(world->time().frameCount);
}

class RoutineTest : public ::testing::Test {
protected:
    World world;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceAndResumesInFirstFrameAtOrPastTheWait) {
    std::vector<int64_t> frames;
    world.TickFrames(1);
    host->StartRoutine(Steps(&world, &frames, 0.1f));  // float seconds, as callers pass them
    EXPECT_EQ(frames, (std::vector<int64_t>{1}));
    world.TickFrames(5);
    EXPECT_EQ(frames.size(), 1u) << "0.1 s at 60 fps is six frames, not five";
    world.TickFrames(1);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 7}));
    world.TickFrames(1);
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 7, 8}));
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ZeroWaitStillWaitsForTheNextFrame) {
    std::vector<int64_t> frames;
    host->StartRoutine(Steps(&world, &frames, 0.0));
    EXPECT_EQ(frames.size(), 1u);
    world.TickFrames(1);
    EXPECT_EQ(frames.size(), 2u);
}

Routine Flag(bool* reached, double seconds, bool unscaled) {
    if (unscaled) {
        co_await WaitUnscaled{seconds};
    } else {
        co_await Wait{seconds};
    }
    *reached = true;
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndUnscaledOnesDoNot) {
    bool scaled = false;
    bool unscaled = false;
    world.time().timeScale = 0.5f;
    host->StartRoutine(Flag(&scaled, 1.0, false));
    host->StartRoutine(Flag(&unscaled, 1.0, true));
    world.TickSeconds(1.05);
    EXPECT_TRUE(unscaled);
    EXPECT_FALSE(scaled);
    world.TickSeconds(1.0);
    EXPECT_TRUE(scaled);
}

Routine UntilThenMark(const bool* condition, int* marks) {
    co_await WaitUntil{[condition] { return *condition; }};
    ++*marks;
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool open = true;
    int marks = 0;
    host->StartRoutine(UntilThenMark(&open, &marks));
    EXPECT_EQ(marks, 0) << "even a true condition waits for the next frame";
    world.TickFrames(1);
    EXPECT_EQ(marks, 1);
}

TEST_F(RoutineTest, DisablingOrDeactivatingTheOwnerStopsForGood) {
    for (bool viaObject : {false, true}) {
        bool reached = false;
        host->StartRoutine(Flag(&reached, 0.1, false));
        if (viaObject) {
            host->gameObject().SetActive(false);
            host->gameObject().SetActive(true);
        } else {
            host->SetEnabled(false);
            host->SetEnabled(true);
        }
        world.TickSeconds(1.0);
        EXPECT_FALSE(reached) << (viaObject ? "object" : "component");
        EXPECT_EQ(host->RunningRoutineCount(), 0u);
    }
}

TEST_F(RoutineTest, HandleStopsOneRoutineEarly) {
    bool first = false;
    bool second = false;
    RoutineHandle handle = host->StartRoutine(Flag(&first, 0.1, false));
    host->StartRoutine(Flag(&second, 0.1, false));
    EXPECT_TRUE(handle.IsRunning());
    host->StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    world.TickSeconds(0.2);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST_F(RoutineTest, InactiveOwnerStartsNothing) {
    bool reached = false;
    host->gameObject().SetActive(false);
    RoutineHandle handle = host->StartRoutine(Flag(&reached, 0.0, false));
    EXPECT_FALSE(handle.IsRunning());
}

// Stops every routine of its owner, itself included, while it runs.
Routine StopOwnOwner(Component* owner, int* after) {
    co_await NextFrame{};
    owner->gameObject().SetActive(false);
    ++*after;  // the frame survives until the step returns
    co_await NextFrame{};
    ++*after;
}

TEST_F(RoutineTest, RoutineMayDeactivateItsOwnOwner) {
    int after = 0;
    host->StartRoutine(StopOwnOwner(host, &after));
    world.TickFrames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

Routine Child(std::vector<int>* order) {
    order->push_back(1);
    co_await Wait{0.05};
    order->push_back(2);
}

Routine Parent(std::vector<int>* order) {
    order->push_back(0);
    co_await Child(order);
    order->push_back(3);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    std::vector<int> order;
    host->StartRoutine(Parent(&order));
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    world.TickSeconds(0.1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionLeavesTheFrameAndEndsThatRoutine) {
    host->StartRoutine(Throws());
    EXPECT_THROW(world.TickFrames(1), std::runtime_error);
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DestroyedOwnerFreesItsRoutines) {
    bool reached = false;
    host->StartRoutine(Flag(&reached, 0.5, false));
    GameObject::Destroy(&host->gameObject());
    world.TickSeconds(1.0);
    EXPECT_FALSE(reached);
}

}  // namespace

namespace {

// Starts Steps on `later` from its own routine, two frames in.
Routine StartOn(World* world, Host* later, std::vector<int64_t>* frames) {
    co_await NextFrame{};
    co_await NextFrame{};
    later->StartRoutine(Steps(world, frames, 0.0));
}

}  // namespace

// A host that had nothing to do for frames is passed by in the frame phases;
// given work mid-phase, or by a routine of an earlier object, it keeps the frames it had.
TEST_F(RoutineTest, AnIdleHostGivenARoutineStepsItOnTheSameFramesAsBefore) {
    Host* later = GameObject::Create("later")->AddComponent<Host>();
    std::vector<int64_t> fromRoutine;
    world.TickFrames(3);
    host->StartRoutine(StartOn(&world, later, &fromRoutine));
    world.TickFrames(5);
    std::vector<int64_t> fromOutside;
    later->StartRoutine(Steps(&world, &fromOutside, 0.0));
    world.TickFrames(3);
    EXPECT_EQ(fromRoutine, (std::vector<int64_t>{5, 6, 7}));
    EXPECT_EQ(fromOutside, (std::vector<int64_t>{8, 9, 10}));
}
