/*
 * Drives single tweens through a world at 60 frames a second and checks the values they write, the
 * calls they make and when their handles go dead. A test makes a tween through Tw, ticks a counted
 * number of frames and compares, with exact equality for end values and a tolerance for values on
 * the way. Linear easing is set where a halfway value is worked out by hand. Later tests cover
 * lifetime: killing, groups, destroyed targets and callbacks that change the set of tweens during
 * an update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "engine/tween/Tw.h"

using namespace Engine;

using TweenPlay = TweenFixture;

TEST_F(TweenPlay, MoveLandsExactlyOnItsEndAfterItsDurationAndCompletesOnce) {
    tr.SetPosition({1, 2, 3});
    int completed = 0;
    // The ends have no exact float form and the start is not zero, so a step that computes start +
    // difference could miss the end by a rounding error. The exact comparison after 60 frames
    // needs the end value itself to be written.
    Tween t = Tw::Move(tr, {4.1f, -7.3f, 3}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    Frames(30);
    EXPECT_NEAR(tr.position().x, 1 + 3.1f * 0.5f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    Frames(29);
    EXPECT_NE(tr.position().x, 4.1f) << "not there one frame early";
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(tr.position(), (Vec3{4.1f, -7.3f, 3}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    Frames(30);
    // A finished tween is dropped, so further frames neither call OnComplete again nor count it as
    // active.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenPlay, DelayHoldsTheStartAndStartValuesAreReadWhenPlayBegins) {
    int completed = 0;
    Tween t = Tw::MoveLocal(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completed; });
    Frames(15);
    tr.SetLocalPosition({5, 0, 0});  // moved by someone else during the delay
    Frames(15);
    EXPECT_NEAR(tr.localPosition().x, 5.0f, 1e-4f);
    Frames(30);
    // After 60 frames the tween has played 30 of them, going from 5 to 10, so it stands at 7.5. A
    // start read when the tween was made would give 5.
    EXPECT_NEAR(tr.localPosition().x, 7.5f, 1e-3f) << "from where it was after the delay";
    // Elapsed leaves the delay out: 1 s has passed, of which 0.5 s was play.
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
    Frames(29);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1) << "delay 0.5 + 1 s = 90 frames";
    EXPECT_EQ(tr.localPosition().x, 10.0f);
}

TEST_F(TweenPlay, DefaultEaseIsOutQuad) {
    Tw::MoveX(tr, 1.0f, 1.0f);
    Frames(30);
    // OutQuad at half time is 1 - (1 - 0.5) * (1 - 0.5) = 0.75. A linear default would give 0.5.
    EXPECT_NEAR(tr.position().x, 0.75f, 1e-3f);
}

// Two tweens write the same position in one frame. Each may change just its own axis, or the later
// one would put back an old value of the other axis.
TEST_F(TweenPlay, AxisMovesLeaveTheOtherAxesToOthers) {
    Tw::MoveX(tr, 2.0f, 1.0f);
    Tw::MoveY(tr, 3.0f, 0.5f);
    Frames(60);
    EXPECT_EQ(tr.position(), (Vec3{2, 3, 0}));

    GameObject* parent = GameObject::Create("parent");
    // The parent's offset tells local from world moves: local (1, -1) under a parent at (100, 100)
    // is (101, 99) in the world.
    parent->transform().SetPosition({100, 100, 0});
    Transform& child = GameObject::Create("child", &parent->transform())->transform();
    Tw::MoveLocalX(child, 1.0f, 0.5f);
    Tw::MoveLocalY(child, -1.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(child.localPosition(), (Vec3{1, -1, 0}));
    EXPECT_EQ(child.position(), (Vec3{101, 99, 0}));
}

TEST_F(TweenPlay, ScaleVectorAndUniform) {
    Tw::Scale(tr, 0.8f, 0.4f).SetEase(Ease::OutBack);
    bool overshot = false;
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        // OutBack runs past its end before settling, so the flag gathers over all 24 frames of the
        // 0.4 s tween. Clamping the eased value to 1 would leave it false.
        overshot = overshot || tr.localScale().x > 0.8f;
    }
    EXPECT_TRUE(overshot);
    EXPECT_EQ(tr.localScale(), (Vec3{0.8f, 0.8f, 0.8f}));
    Tw::Scale(tr, Vec3{2, 3, 1}, 0.1f);
    Frames(6);
    EXPECT_EQ(tr.localScale(), (Vec3{2, 3, 1}));
}

TEST_F(TweenPlay, RotationTurnsTheShortestWay) {
    struct Case {
        float from;
        float to;
        float halfway;
    };
    // The turn is the difference brought within half a circle. From 350 to 10 is +20, so halfway
    // is 360, and from 0 to 270 is -90, so halfway is -45. The angles on the way are not wrapped
    // back into 0 to 360.
    for (Case c : {Case{350, 10, 360}, Case{10, 350, 0}, Case{0, 270, -45}, Case{-170, 170, -180}, Case{0, 90, 45}}) {
        tr.SetEulerAngles({0, 0, c.from});
        Tw::Rotate(tr, {0, 0, c.to}, 1.0f).SetEase(Ease::Linear);
        Frames(30);
        EXPECT_NEAR(tr.eulerAngles().z, c.halfway, 1e-3f) << c.from << " -> " << c.to;
        Frames(30);
        // From 350 the turn runs up to 370, but the last step must store the 10 that was asked
        // for, so the end is written as given and not as start plus turn.
        EXPECT_EQ(tr.eulerAngles().z, c.to) << "lands on the angle asked for";
    }
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetEulerAngles({0, 0, 30});
    Transform& child = GameObject::Create("child", &parent->transform())->transform();
    Tw::RotateLocal(child, {0, 0, 350}, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    // From 0 to 350 the short way is -10, so halfway is -5. The parent's 30 degrees must not enter
    // into it.
    EXPECT_NEAR(child.localEulerAngles().z, -5.0f, 1e-3f);
    Frames(15);
    EXPECT_EQ(child.localEulerAngles().z, 350.0f);
}

TEST_F(TweenPlay, JumpHopsAboveTheLineAndLandsOnTheEnd) {
    tr.SetPosition({0, 0, 0});
    // Two hops of height 1 share 1 s, so each takes 30 frames. At frame 15 a quarter of the line
    // is done, x = 1, and the first hop is at its top.
    Tw::Jump(tr, {4, 0, 0}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    Frames(15);  // the top of the first hop
    EXPECT_NEAR(tr.position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(tr.position().y, 1.0f, 1e-3f);
    Frames(15);  // between the hops: on the line
    EXPECT_NEAR(tr.position().y, 0.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(tr.position(), (Vec3{4, 0, 0}));

    Transform& child = GameObject::Create("child", &tr)->transform();
    // The end is local to the parent, which now stands at (4, 0, 0).
    Tw::JumpLocal(child, {0, -2, 0}, 1.0f, 1, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(child.localPosition().y, -1.0f + 1.0f, 1e-3f) << "halfway down the line, one power above it";
    Frames(15);
    EXPECT_EQ(child.localPosition(), (Vec3{0, -2, 0}));
}

TEST_F(TweenPlay, ShakeStaysWithinItsStrengthEndsHomeAndRepeatsWithTheSameSeed) {
    // Each run builds its own world from the seed and starts from the same position, so two traces
    // can differ only through the seed.
    auto run = [](uint64_t seed) {
        World w(seed);
        Transform& t = GameObject::Create("camera")->transform();
        t.SetPosition({1, 1, -10});
        std::vector<Vec3> trace;
        Tw::Shake(t, 0.5f, {0.3f, 0.2f, 0}, 20, 45);
        // 30 frames are the whole 0.5 s, so the last entry of the trace is the position after the
        // shake has ended.
        for (int i = 0; i < 30; ++i) {
            w.TickFrames(1);
            trace.push_back(t.position());
        }
        return trace;
    };
    std::vector<Vec3> a = run(3);
    bool moved = false;
    // The last entry is left out because it must be exactly home, which is checked below. Writing
    // i + 1 < size also avoids the wrap of size() - 1 on an empty trace.
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        EXPECT_LE(std::fabs(a[i].x - 1), 0.3f + 1e-5f);
        EXPECT_LE(std::fabs(a[i].y - 1), 0.2f + 1e-5f);
        // The strength on z is 0, so z must come back bit for bit, with no tolerance.
        EXPECT_EQ(a[i].z, -10.0f);
        moved = moved || a[i] != (Vec3{1, 1, -10});
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(a.back(), (Vec3{1, 1, -10}));
    EXPECT_EQ(run(3), a);
    EXPECT_NE(run(4), a);
}

TEST_F(TweenPlay, ShakeAlongOneAxisStaysOnIt) {
    Tw::Shake(tr, 1.0f, {0.5f, 0, 0}, 50, 0);
    // 59 of the 60 frames are checked, all while the shake is still running, as the end position
    // would hide a stray move on y.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        EXPECT_EQ(tr.position().y, 0.0f);
    }
}

TEST_F(TweenPlay, ValueTweensOfEveryTypeReachTheirEnds) {
    float f = 0;
    Vec2 v2{};
    Vec3 v3{};
    Color c = Color::White();
    // A getter and a setter are all the tween knows of the value. They capture locals by
    // reference, so those locals have to live as long as the tween is ticked.
    Tw::To([&] { return f; }, [&](float x) { f = x; }, 2.5f, 0.5f);
    Tw::To([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{1, 2}, 0.5f);
    Tw::To([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{1, 2, 3}, 0.5f);
    // The colour takes twice as long as the others, so frame 30 shows it halfway: red and alpha
    // both go from 1 to 0 and stand at 0.5.
    Tw::To([&] { return c; }, [&](Color x) { c = x; }, Color{0, 0.5f, 1, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(v2, (Vec2{1, 2}));
    EXPECT_EQ(v3, (Vec3{1, 2, 3}));
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    Frames(30);
    EXPECT_EQ(c, (Color{0, 0.5f, 1, 0}));
}

TEST_F(TweenPlay, FadeAlphaChangesOnlyTheAlpha) {
    Color c{0.2f, 0.4f, 0.6f, 1};
    // Each step has to read the current colour and replace its alpha alone. Writing back a colour
    // remembered from the start would undo the change of red made below.
    Tw::FadeAlpha([&] { return c; }, [&](Color x) { c = x; }, 0.0f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    c.r = 0.9f;  // someone recolours it mid-fade: kept
    Frames(15);
    EXPECT_EQ(c, (Color{0.9f, 0.4f, 0.6f, 0}));
}

TEST_F(TweenPlay, LoopsRestartYoyoIncrementalAndEndless) {
    struct Case {
        LoopType type;
        float afterOneAndAHalf;  // of three cycles of 0 → 1 in 1 s each
        float atEnd;
    };
    for (Case c :
         {Case{LoopType::Restart, 0.5f, 1}, Case{LoopType::Yoyo, 0.5f, 1}, Case{LoopType::Incremental, 1.5f, 3}}) {
        float x = 0;
        int completed = 0;
        Tween t = Tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, c.type)
                      .OnComplete([&] { ++completed; });
        EXPECT_FLOAT_EQ(t.Duration(), 3.0f);
        EXPECT_FLOAT_EQ(t.Duration(false), 1.0f);
        Frames(75);
        // Frame 75 is 1.25 s, a quarter into the second cycle. Restart gives 0.25 and Incremental
        // 1.25, both 0.25 below their value at 1.5 s. Yoyo is on its way down from 1 and gives
        // 0.75.
        EXPECT_NEAR(x, c.type == LoopType::Yoyo ? 0.75f : c.afterOneAndAHalf - 0.25f, 1e-3f);
        Frames(15);
        EXPECT_NEAR(x, c.afterOneAndAHalf, 1e-3f) << static_cast<int>(c.type);
        Frames(90);
        // Yoyo ends at 1 because the third of three cycles runs forward. Incremental adds 1 per
        // cycle and ends at 3.
        EXPECT_NEAR(x, c.atEnd, 1e-5f);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }

    float x = 0;
    bool completed = false;
    Tween endless = Tw::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo)
                        .OnComplete([&] { completed = true; });
    EXPECT_TRUE(std::isinf(endless.Duration()));
    // 100.25 s are 200.5 cycles of 0.5 s. After an even number of cycles Yoyo runs forward again,
    // so x is near 0.5. The wider tolerance allows for rounding summed over thousands of frames.
    world.TickSeconds(100.25);
    EXPECT_NEAR(x, 0.5f, 1e-2f);
    EXPECT_TRUE(endless.IsPlaying());
    EXPECT_FALSE(completed);
}

TEST_F(TweenPlay, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    int completed = 0;
    Tween a = Tw::MoveX(tr, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Frames(30);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    Frames(60);
    EXPECT_NEAR(tr.position().x, 5.0f, 1e-3f);
    EXPECT_EQ(completed, 0);

    Tween b = Tw::MoveY(tr, 4, 1).SetLoops(3, LoopType::Incremental).OnComplete([&] { ++completed; });
    Frames(10);
    b.Kill(true);
    // Each of the three cycles adds 4, so completing in the first one must still give 3 * 4 = 12.
    EXPECT_EQ(tr.position().y, 12.0f) << "the end of the last cycle";
    EXPECT_EQ(completed, 1);
    // The handle is dead by now, so neither call may run OnComplete a second time.
    b.Kill(true);
    b.Complete();
    Frames(60);
    EXPECT_EQ(completed, 1);

    // Completing one that has not left its delay reads its start and ends.
    tr.SetPosition({0, 0, 0});
    Tween c = Tw::MoveX(tr, 3, 1).SetDelay(5).OnComplete([&] { ++completed; });
    // No frame has passed since the tween was made, so the whole delay is still ahead and Complete
    // skips it.
    c.Complete();
    EXPECT_EQ(tr.position().x, 3.0f);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenPlay, HandlesOfDeadTweensAreHarmless) {
    Tween none;
    // A handle that never had a tween accepts the whole chain, and each call returns a handle to
    // go on with.
    none.SetEase(Ease::InBack).SetDelay(1).Pause().Play().Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Duration(), 0.0f);

    Tween t = Tw::MoveX(tr, 1, 0.1f);
    Frames(10);
    bool called = false;
    // The tween took 6 frames and ended before these calls. None of them may bring it back, and
    // Complete must not call the callback set just before it.
    t.OnComplete([&] { called = true; }).SetLoops(5).SetDelay(3).Complete();
    EXPECT_FALSE(called);
    EXPECT_EQ(t.Elapsed(), 0.0f);
    EXPECT_EQ(tr.position().x, 1.0f);
}

TEST_F(TweenPlay, PauseHoldsAndPlayResumes) {
    Tween t = Tw::MoveX(tr, 1, 1).SetEase(Ease::Linear);
    Frames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Frames(30);
    EXPECT_NEAR(tr.position().x, 0.5f, 1e-3f);
    t.Play();
    // 30 frames of play, 30 paused and 30 more of play make the full 1 s, so paused time does not
    // count.
    Frames(30);
    EXPECT_EQ(tr.position().x, 1.0f);
}

TEST_F(TweenPlay, TimeScaleZeroFreezesGameTimeTweensButNotUnscaledOnes) {
    float scaled = 0;
    float unscaled = 0;
    Tw::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts the tween on unscaled time, so it ignores timeScale.
    Tw::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    world.time().timeScale = 0.0f;
    Frames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
    world.time().timeScale = 2.0f;
    Frames(15);
    // 15 frames at scale 2 are 0.5 s of game time. The unscaled tween has had 30 + 15 = 45 frames,
    // which is 0.75 s.
    EXPECT_NEAR(scaled, 0.5f, 1e-3f);
    EXPECT_NEAR(unscaled, 0.75f, 1e-3f);
}

TEST_F(TweenPlay, KillAllOfAGroupLeavesTheOtherGroupsRunning) {
    Transform& popup = GameObject::Create("popup")->transform();
    int completed = 0;
    Tween level = Tw::MoveX(tr, 1, 1).SetGroup(TweenGroup::Level).OnComplete([&] { ++completed; });
    Tween ui = Tw::MoveX(popup, 1, 1).OnComplete([&] { ++completed; });
    Frames(10);
    manager().KillAll(TweenGroup::Level);
    EXPECT_FALSE(level.IsActive());
    EXPECT_TRUE(ui.IsActive());
    Frames(50);
    EXPECT_EQ(popup.position().x, 1.0f);
    // Just the popup's tween counts: a group kill without the complete flag runs no OnComplete.
    EXPECT_EQ(completed, 1);

    Tween a = Tw::MoveX(tr, 5, 1).SetGroup(TweenGroup::Level);
    Tween b = Tw::MoveX(popup, 5, 1);
    Tween c = Tw::MoveY(popup, 5, 1).SetGroup(static_cast<TweenGroup>(7));
    // The second tween was given no group and still dies here, so General is the default. The
    // third sits in a group that is not listed and lives on.
    Tw::KillGroups({TweenGroup::Level, TweenGroup::General});
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_TRUE(c.IsActive());
    Tw::KillAll(true);
    EXPECT_EQ(popup.position().y, 5.0f);
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenPlay, KillTweensOfATargetOnly) {
    Transform& other = GameObject::Create("other")->transform();
    Tween mine = Tw::MoveX(tr, 1, 1);
    Tween mineToo = Tw::Scale(tr, 2, 1);
    float v = 0;
    Tween byTarget = Tw::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f, go);
    Tween theirs = Tw::MoveX(other, 1, 1);
    // Tweens made on a Transform count for its GameObject too, and so does the one that names go
    // as its last argument. That makes three, and the tween on the other object is left alone.
    EXPECT_EQ(Tw::KillTweensOf(go), 3u);
    EXPECT_FALSE(mine.IsActive() || mineToo.IsActive() || byTarget.IsActive());
    EXPECT_TRUE(theirs.IsActive());
}

namespace {
// A component that owns some state a tween writes to and frees it with itself.
class Holder final : public Component {
public:
    // The value is freed together with the component, so a tween that wrote to it later would
    // write to freed memory.
    std::unique_ptr<float> value = std::make_unique<float>(0.0f);
};
}  // namespace

TEST_F(TweenPlay, ATweenWhoseTargetIsDestroyedStopsWithoutCallbackOrTouchingIt) {
    Holder* holder = go->AddComponent<Holder>();
    float* value = holder->value.get();
    int calls = 0;
    // The lambdas hold a bare pointer and cannot tell when the value is gone. Passing holder as
    // the target is what lets the tween stop in time.
    Tween byComponent = Tw::To([value] { return *value; }, [value](float x) { *value = x; }, 1.0f, 1.0f, holder)
                            .OnComplete([&] { ++calls; })
                            .OnUpdate([&] { ++calls; });
    Tween move = Tw::Move(tr, {1, 1, 0}, 1.0f).OnComplete([&] { ++calls; });
    // The target is set on the sequence itself, so its own OnComplete is held back too when the
    // object goes.
    Sequence seq = Tw::NewSequence().Append(Tw::Scale(tr, 3, 1)).SetTarget(go).OnComplete([&] { ++calls; });
    Frames(10);
    calls = 0;
    GameObject::Destroy(go);
    Frames(1);  // still alive this frame: the tweens step once more
    calls = 0;
    // These calls come before the next update, so each has to check its target itself instead of
    // relying on the manager's clean-up.
    byComponent.Complete();  // freed now, and not yet noticed by the manager
    move.Kill(true);
    seq.Complete(true);
    Frames(120);  // the sanitizer build checks nothing freed is touched
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(byComponent.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenPlay, CallbacksMayMakeAndKillTweensWhileTheManagerUpdates) {
    float a = 0;
    float b = 0;
    std::vector<Tween> made;
    Tween victim = Tw::To([&] { return b; }, [&](float x) { b = x; }, 100.0f, 10.0f);
    // Declared before it is assigned so that the callback can capture it by reference and find the
    // finished handle when it runs.
    Tween self;
    int updates = 0;
    self = Tw::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        // A tween is added while the manager is walking its tweens, so adding must not upset the
        // walk or the callback that is running.
        made.push_back(Tw::MoveX(tr, 1, 0.1f));
        victim.Kill();
        if (updates == 3) {
            self.Kill();  // the running tween kills itself
            Tw::KillAll(true);
        }
    });
    Frames(10);
    // The kill in the third update takes effect at once: the seven frames left bring no further
    // OnUpdate.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(made.size(), 3u);
    // KillAll(true) completed the first two (made before it ran); the third
    // was made in the same callback and is killed too, as it already existed.
    for (const Tween& t : made) EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(manager().ActiveCount(), 0u);
}

TEST_F(TweenPlay, OnCompleteMayStartTheNextTween) {
    int step = 0;
    Tw::MoveX(tr, 1, 0.5f).OnComplete([&] {
        ++step;
        // The next tween is made inside the callback of the one that is ending, on the same axis.
        // The ending tween must not write to the position again afterwards.
        Tw::MoveX(tr, 0, 0.5f).OnComplete([&] { ++step; });
    });
    Frames(30);
    EXPECT_EQ(step, 1);
    Frames(29);  // the second starts playing the frame after it was made
    EXPECT_EQ(step, 1);
    Frames(1);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(tr.position().x, 0.0f);
}

TEST_F(TweenPlay, ZeroDurationTweenSetsItsEndOnTheFirstUpdate) {
    int completed = 0;
    Tw::Move(tr, {3, 3, 0}, 0.0f).OnComplete([&] { ++completed; });
    Tw::MoveY(tr, -1, -5.0f);  // nonsense durations read as zero
    Frames(1);
    // Both tweens end in this frame. The move on y was made second and has the last word, so y is
    // -1 and not 3.
    EXPECT_EQ(tr.position(), (Vec3{3, -1, 0}));
    EXPECT_EQ(completed, 1);
}
