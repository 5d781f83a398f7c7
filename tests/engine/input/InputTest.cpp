/*
 * Replays short pointer histories against the Input system of a World and checks what game code
 * would read in each frame. The scenario test feeds a frame's events through Apply, ticks the
 * world once, then compares the touch, the mouse position and button 0 with what the frame
 * expects. The tick must come between feeding and reading, because it turns the fed events into
 * readable state. That state carries over, so the order of frames is part of a scenario.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

using namespace Engine;

namespace {

enum class Feed { Down, Move, Up, Cancel };
struct Event {
    Feed feed;
    // Left at zero for Cancel, which Apply passes on without a position.
    Vec2 at{};
};

// What one frame shows after its feeds.
struct Frame {
    std::vector<Event> feeds;
    std::optional<TouchPhase> phase;  // none: no touch this frame
    // The mouse is compared in frames without a touch too, so those must still give the pointer's
    // last position.
    Vec2 position{};                  // of the touch, and of the mouse
    bool down = false, held = false, up = false;
};

struct Scenario {
    std::string name;
    std::vector<Frame> frames;
};

void Apply(Input& input, const Event& e) {
    switch (e.feed) {
        case Feed::Down: input.PointerDown(e.at); break;
        case Feed::Move: input.PointerMove(e.at); break;
        case Feed::Up: input.PointerUp(e.at); break;
        case Feed::Cancel: input.PointerCancel(); break;
    }
}

using P = TouchPhase;
const Vec2 A{100, 200}, B{130, 260}, C{400, 900};

// A frame shows one phase, and what does not fit waits for the next tick: Down A, Move B, Up B fed
// together read as Began at A, Moved at B and Ended at B over three frames. Moves in a row do
// merge, so (110, 210) then B gives a single Moved at B. Cancel ends the touch with all three
// button flags false.
const std::vector<Scenario> kScenarios = {
    {"DragAcrossFrames",
     {{{{Feed::Down, A}}, P::Began, A, true, true, false},
      {{{Feed::Move, {110, 210}}, {Feed::Move, B}}, P::Moved, B, false, true, false},
      {{{Feed::Move, C}}, P::Moved, C, false, true, false},
      {{}, P::Stationary, C, false, true, false},
      {{{Feed::Up, C}}, P::Ended, C, false, false, true},
      {{}, std::nullopt, C, false, false, false}}},
    {"HeldStillIsStationaryAlsoWhenMovedToTheSamePoint",
     {{{{Feed::Down, A}}, P::Began, A, true, true, false},
      {{}, P::Stationary, A, false, true, false},
      {{{Feed::Move, A}}, P::Stationary, A, false, true, false}}},
    {"PressAndReleaseInOneFrameGivesBeganThenEnded",
     {{{{Feed::Down, A}, {Feed::Up, A}}, P::Began, A, true, true, false},
      {{}, P::Ended, A, false, false, true},
      {{}, std::nullopt, A, false, false, false}}},
    {"DownMoveUpInOneFrameKeepsEveryPhase",
     {{{{Feed::Down, A}, {Feed::Move, B}, {Feed::Up, B}}, P::Began, A, true, true, false},
      {{}, P::Moved, B, false, true, false},
      {{}, P::Ended, B, false, false, true},
      {{}, std::nullopt, B, false, false, false}}},
    {"ReleaseAndNewPressInOneFrame",
     {{{{Feed::Down, A}}, P::Began, A, true, true, false},
      {{{Feed::Up, A}, {Feed::Down, C}}, P::Ended, A, false, false, true},
      {{}, P::Began, C, true, true, false}}},
    {"CancelReleasesWithoutButtonUp",
     {{{{Feed::Down, A}}, P::Began, A, true, true, false},
      {{{Feed::Cancel}}, P::Canceled, A, false, false, false},
      {{{Feed::Up, A}}, std::nullopt, A, false, false, false}}},
    {"HoverMovesOnlyTheMouse",
     {{{{Feed::Move, A}, {Feed::Move, B}}, std::nullopt, B, false, false, false},
      {{{Feed::Up, C}}, std::nullopt, C, false, false, false}}},
    {"SecondPressWhileHeldIsAMove",
     {{{{Feed::Down, A}}, P::Began, A, true, true, false},
      {{{Feed::Down, B}}, P::Moved, B, false, true, false}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Scenario.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class InputScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(InputScenario, FramesShowTheFedPointer) {
    World world;
    Input& input = world.System<Input>();
    int index = 0;
    for (const Frame& frame : GetParam().frames) {
        SCOPED_TRACE("frame " + std::to_string(index++));
        for (const Event& e : frame.feeds) Apply(input, e);
        world.TickFrames(1);
        // Ends the test on a wrong count, so GetTouch(0) is not read when the expected touch is
        // missing.
        ASSERT_EQ(input.touchCount(), frame.phase ? 1 : 0);
        if (frame.phase) {
            Touch touch = input.GetTouch(0);
            EXPECT_EQ(touch.phase, *frame.phase);
            EXPECT_EQ(touch.position, frame.position);
        }
        EXPECT_EQ(input.mousePosition(), Vec3(frame.position));
        EXPECT_EQ(input.GetMouseButtonDown(0), frame.down);
        EXPECT_EQ(input.GetMouseButton(0), frame.held);
        EXPECT_EQ(input.GetMouseButtonUp(0), frame.up);
    }
}

// The scenario names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Input, InputScenario, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return info.param.name; });

TEST(Input, MovedTouchCarriesItsDeltaAndOtherButtonsAndIndicesReadAsNothing) {
    World world;
    Input& input = world.System<Input>();
    input.PointerDown(A);
    world.TickFrames(1);
    input.PointerMove({110, 210});
    input.PointerMove(B);
    world.TickFrames(1);
    // (130, 260) - (100, 200) = (30, 60): the delta spans both moves of the frame, where the last
    // one alone would give (20, 50).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, B - A);
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled) << "a bad index reads as a touch game code ignores";
}

}  // namespace
