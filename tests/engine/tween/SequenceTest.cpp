/*
 * Plays sequences in a world ticked at 60 frames a second and checks where the moved objects stand
 * and which callbacks ran. Sequence times are given in seconds and checks are made after counted
 * frames, so 0.25 s is 15 frames. Note builds callbacks that write a name and the current frame
 * into log, and comparing the whole log checks order, time and number of calls at once. Fluent
 * calls build a timeline first, and ticking the world then drives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Tw.h"

using namespace Engine;

namespace {

// Records what happened at which frame.
class SequencePlay : public TweenFixture {
protected:
    std::vector<std::string> log;
    // The frame number is read when the callback runs, not when Note is called, so a log entry
    // shows the time of the event. The name is copied into the callback, since the argument is
    // gone by then.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what + "@" + std::to_string(world.time().frameCount)); };
    }
};

}  // namespace

TEST_F(SequencePlay, AppendJoinInsertIntervalAndCallbacksHappenInOrderAtTheirTimes) {
    Transform& b = GameObject::Create("b")->transform();
    // The timeline in seconds: the first move runs 0 to 0.5, the joined one starts with it and
    // ends at 1.0, the interval lasts to 1.25 and the last move to 1.75. An append goes after the
    // longest child so far, hence after the joined move. Insert and InsertCallback use absolute
    // times and leave the end alone.
    Sequence seq =
        Tw::NewSequence()
            .AppendCallback(Note("start"))
            .Append(Tw::MoveX(tr, 1, 0.5f).SetEase(Ease::Linear).OnComplete(Note("a done")))
            .Join(Tw::MoveY(b, 1, 1.0f).SetEase(Ease::Linear).OnComplete(Note("b done")))
            .AppendInterval(0.25f)
            .AppendCallback(Note("after interval"))
            .Append(Tw::MoveX(b, 2, 0.5f).SetEase(Ease::Linear))
            .Insert(0.25f, Tw::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnComplete(Note("inserted")))
            .InsertCallback(0.75f, Note("at 0.75"))
            .OnComplete(Note("complete"));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Frames(15);
    EXPECT_NEAR(tr.position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(b.position().y, 0.25f, 1e-3f) << "the joined tween runs with the appended one";
    Frames(45);
    EXPECT_EQ(tr.position().x, 1.0f);
    EXPECT_EQ(b.position().y, 1.0f);
    EXPECT_EQ(b.position().x, 0.0f) << "not started before its place";
    Frames(30);
    // Frame 90 is 1.5 s, 0.25 s into a move of 0.5 s that began at 1.25, so b is halfway to 2.
    EXPECT_NEAR(b.position().x, 1.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(b.position().x, 2.0f);
    // A callback at time 0 waits for the first update, so it logs frame 1. The inserted tween ends
    // at 0.25 + 0.1 = 0.35 s, which is frame 21.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "inserted@21", "a done@30", "at 0.75@45", "b done@60",
                                             "after interval@75", "complete@105"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequencePlay, PrependIntervalDelaysEverythingPlaced) {
    // The interval is put in front although it is called last: the move shifts to 0.5 to 1.0 s and
    // the callback to 1.0 s, frame 60.
    Sequence seq = Tw::NewSequence().Append(Tw::MoveX(tr, 1, 0.5f)).AppendCallback(Note("end")).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Frames(29);
    EXPECT_EQ(tr.position().x, 0.0f);
    Frames(31);
    EXPECT_EQ(tr.position().x, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"end@60"}));
}

TEST_F(SequencePlay, ChildStartValuesAreReadWhenTheTimelineReachesThem) {
    // Two moves of the same object in a row: the second starts where the first ended.
    Tw::NewSequence()
        .Append(Tw::MoveX(tr, 4, 0.5f).SetEase(Ease::Linear))
        .Append(Tw::MoveX(tr, 2, 0.5f).SetEase(Ease::Linear))
        .SetDelay(0.5f);
    Frames(15);
    tr.SetPosition({1, 0, 0});  // during the sequence's delay
    Frames(30);
    // Frame 45 is 0.25 s after the delay, halfway from 1 to 4. The move starts from the position
    // set during the delay, so start values may not be read when the sequence is built.
    EXPECT_NEAR(tr.position().x, 2.5f, 1e-3f);
    Frames(30);
    // Halfway through the second move, from 4 to 2. A start read at building time would give
    // another value here.
    EXPECT_NEAR(tr.position().x, 3.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(tr.position().x, 2.0f);
}

TEST_F(SequencePlay, EndlessRestartReplaysFromTheStartIncludingInstantSteps) {
    // The hint hand: jump to the first point, wait, move on, wait, repeat.
    tr.SetPosition({-9, -9, 0});
    int laps = 0;
    // One lap takes 0 + 0.5 + 1.0 + 0.3 = 1.8 s, or 108 frames. The move of zero length has to run
    // again on each lap, or the hand would stay at the far point during the wait.
    Tw::NewSequence()
        .Append(Tw::Move(tr, {0, 0, 0}, 0.0f))
        .AppendInterval(0.5f)
        .Append(Tw::Move(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .AppendInterval(0.3f)
        .AppendCallback([&] { ++laps; })
        .SetLoops(-1);
    Frames(1);
    EXPECT_EQ(tr.position(), (Vec3{0, 0, 0}));
    Frames(59);
    EXPECT_NEAR(tr.position().x, 5.0f, 1e-3f);
    Frames(48);  // 1.8 s: the lap is over, the next one begins at the first point
    EXPECT_EQ(laps, 1);
    EXPECT_EQ(tr.position(), (Vec3{0, 0, 0}));
    Frames(60);
    EXPECT_NEAR(tr.position().x, 5.0f, 1e-3f);
    // 18 s is ten more laps on top of the one counted. The ticks so far ended mid-lap, so rounding
    // cannot tip the count to 10 or 12.
    world.TickSeconds(18.0);
    EXPECT_EQ(laps, 11);
}

TEST_F(SequencePlay, YoyoSequencePlaysBackwardsAndFiresCallbacksOnEachPass) {
    Sequence seq = Tw::NewSequence()
                       .Append(Tw::MoveX(tr, 1, 0.5f).SetEase(Ease::Linear))
                       .AppendCallback(Note("mid"))
                       .Append(Tw::MoveY(tr, 1, 0.5f).SetEase(Ease::Linear))
                       .SetLoops(2, LoopType::Yoyo)
                       .OnComplete(Note("complete"));
    Frames(60);  // the turn: (1, 1) give or take the first backward step
    EXPECT_NEAR(tr.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(tr.position().y, 1.0f, 1e-5f);
    Frames(15);
    // Frame 75 is 0.25 s into the way back, which undoes the last child first: y is halfway down
    // while x still holds its end value.
    EXPECT_NEAR(tr.position().y, 0.5f, 1e-3f);
    EXPECT_EQ(tr.position().x, 1.0f);
    Frames(30);
    EXPECT_NEAR(tr.position().x, 0.5f, 1e-3f);
    EXPECT_EQ(tr.position().y, 0.0f);
    Frames(15);
    EXPECT_EQ(tr.position(), (Vec3{0, 0, 0}));
    // The callback sits at 0.5 s of a 1 s cycle, so it fires at 0.5 s going forward and at 1.5 s
    // going back. OnComplete waits for both cycles.
    EXPECT_EQ(log, (std::vector<std::string>{"mid@30", "mid@90", "complete@120"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequencePlay, CompleteJumpsEveryChildToItsEndWithoutInnerCallbacksUnlessAsked) {
    Transform& b = GameObject::Create("b")->transform();
    auto build = [&] {
        return Tw::NewSequence()
            .Append(Tw::MoveX(tr, 1, 1))
            .AppendCallback(Note("inner"))
            .Append(Tw::MoveX(b, 2, 1))
            .OnComplete(Note("complete"));
    };
    Sequence first = build();
    Frames(10);
    // The second move has not begun, yet it must land on its end too. The inner callback is
    // skipped, while the sequence's own OnComplete still runs.
    first.Complete();
    EXPECT_EQ(tr.position().x, 1.0f);
    EXPECT_EQ(b.position().x, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete@10"}));
    EXPECT_FALSE(first.IsActive());

    tr.SetPosition({});
    b.SetPosition({});
    log.clear();
    Sequence second = build();
    // Passing true also runs the inner callbacks that were not reached. The world has not ticked
    // since the first half, so both entries carry frame 10.
    second.Complete(true);
    EXPECT_EQ(b.position().x, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@10", "complete@10"}));
}

TEST_F(SequencePlay, KillingASequenceKillsItsChildrenAndPlacedTweensAreNotPlayedByTheManager) {
    Tween child = Tw::MoveX(tr, 1, 1).SetEase(Ease::Linear);
    Sequence seq = Tw::NewSequence().AppendInterval(1).Append(child);
    EXPECT_EQ(manager().ActiveCount(), 1u) << "the child belongs to the sequence";
    // 30 frames are 0.5 s, still inside the leading interval of 1 s. A child also played by the
    // manager would have moved by now.
    Frames(30);
    EXPECT_EQ(tr.position().x, 0.0f) << "driven by the sequence, not from frame 1";
    EXPECT_TRUE(child.IsActive());
    child.Complete();  // only its sequence may complete it
    EXPECT_EQ(tr.position().x, 0.0f);
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    Frames(60);
    EXPECT_EQ(tr.position().x, 0.0f);
}

TEST_F(SequencePlay, ASequenceCannotChangeOnceItPlaysNorTakeItselfOrADeadTween) {
    Sequence seq = Tw::NewSequence().Append(Tw::MoveX(tr, 1, 0.5f));
    Tween dead = Tw::MoveY(tr, 1, 1);
    dead.Kill();
    // Both appends are ignored, the dead tween and the sequence itself, so the duration stays at
    // 0.5 s.
    seq.Append(dead).Append(seq);
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    Sequence outer = Tw::NewSequence().Append(seq);
    seq.Append(outer);  // would be a cycle
    // One tick sets outer playing, and from then on its timeline is closed.
    Frames(1);
    testing::internal::CaptureStderr();
    // The refused change is reported on stderr, so the capture wraps just this call.
    outer.AppendInterval(5);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot change"), std::string::npos);
    EXPECT_FLOAT_EQ(outer.Duration(), 0.5f);
    Frames(29);
    EXPECT_EQ(tr.position().x, 1.0f);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequencePlay, NestedSequencesAndChildLoopsAndDelaysCountInTheTimeline) {
    Sequence inner = Tw::NewSequence()
                         .Append(Tw::MoveX(tr, 1, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo))
                         .AppendCallback(Note("inner end"));
    // One cycle is 0.5 s of inner plus 0.5 s delay plus 0.5 s of move, 1.5 s in all. Two loops
    // make 3.0 s.
    Sequence outer = Tw::NewSequence()
                         .Append(inner)
                         .Append(Tw::MoveY(tr, 1, 0.5f).SetDelay(0.5f).SetLoops(-1))  // endless reads as once inside
                         .AppendCallback(Note("outer end"))
                         .SetLoops(2);
    EXPECT_FLOAT_EQ(inner.Duration(), 0.5f);
    EXPECT_FLOAT_EQ(outer.Duration(), 3.0f);
    Frames(15);
    EXPECT_NEAR(tr.position().x, 1.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(tr.position().x, 0.0f);
    Frames(45);
    // Frame 75 is 1.25 s, and the move began at 0.5 + 0.5 = 1.0 s, so it is half done. The default
    // ease gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(tr.position().y, 0.75f, 1e-3f) << "the second child, past its own delay";
    Frames(105);
    EXPECT_EQ(log, (std::vector<std::string>{"inner end@30", "outer end@90", "inner end@120", "outer end@180"}));
}

// The callback at frame 30 completes the very sequence that is running it. Both moves must end at
// 1 and OnComplete must run once, with no second call when the interrupted update goes on or in
// later frames.
TEST_F(SequencePlay, KillAllWithCompleteFromInsideASequenceCallbackIsSafe) {
    int completed = 0;
    Sequence seq = Tw::NewSequence()
                       .Append(Tw::MoveX(tr, 1, 0.5f))
                       .AppendCallback([] { Tw::KillAll(true); })
                       .Append(Tw::MoveY(tr, 1, 0.5f))
                       .OnComplete([&] { ++completed; });
    Frames(40);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tr.position(), (Vec3{1, 1, 0}));
    EXPECT_FALSE(seq.IsActive());
    Frames(40);
    EXPECT_EQ(completed, 1);
}
