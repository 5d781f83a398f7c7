/*
 * Checks how AnimationState plays, mixes, queues and drops animations on numbered tracks, and what
 * pose that leaves on a Skeleton. The fixture builds both from one shared SkeletonData; a test
 * puts entries on tracks, steps time with Run and reads the arm's rotation or the body's height
 * back from the pose. Time moves in Update and the pose changes in Apply, so a test that changes
 * tracks without a Run after it calls Apply itself before reading the pose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "tests/engine/anim/AnimTestData.h"

using namespace Engine;

namespace {

class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = TestSkeletonData();
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
    }

    // Frames of 1/60 s, applying after each like the component does.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.75 s gives 45 frames; plain truncation
        // would lose a frame when the product falls just below a whole number.
        int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            state->Update(1.0f / 60.0f);
            state->Apply(*skeleton);
        }
    }
    // The indices follow the bone order in kTestSkeleton: 0 root, 1 body, 2 arm. The rotation is
    // the arm's own, in degrees, with its setup 10 included.
    float ArmRotation() const { return skeleton->pose().bones[2].rotation; }
    float BodyY() const { return skeleton->pose().bones[1].y; }

    std::shared_ptr<const SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
};

TEST_F(AnimationStateTest, LoopingCompletesEachLoopAndNonLoopingOnce) {
    struct Case {
        bool loop;
        float seconds;
        int completes;
        float armRotation;
    };
    // "swing" lasts 1 s and turns the arm 90 degrees from its setup 10.
    const Case cases[] = {
        {true, 0.5f, 0, 55.0f},
        {true, 3.5f, 3, 55.0f},  // half way through the fourth loop
        {false, 0.5f, 0, 55.0f},
        {false, 3.5f, 1, 100.0f},  // held on the last frame
    };
    for (const Case& c : cases) {
        // Each case needs a fresh skeleton and state, or the entry and track time of the case
        // before would carry over.
        SetUp();
        int completes = 0;
        TrackEntry* entry = state->SetAnimation(0, "swing", c.loop);
        ASSERT_TRUE(entry);
        entry->Complete = [&](TrackEntry&) { ++completes; };
        Run(c.seconds);
        SCOPED_TRACE(std::string(c.loop ? "loop " : "once ") + std::to_string(c.seconds));
        EXPECT_EQ(completes, c.completes);
        // The arm turns 1.5 degrees per frame, so this tolerance is a third of a frame and a run
        // one frame off would fail.
        EXPECT_NEAR(ArmRotation(), c.armRotation, 0.5f);
        // A looping entry also counts as complete once its first loop is done, as in the 3.5 s
        // case.
        EXPECT_EQ(entry->IsComplete(), c.seconds >= 1.0f);
        EXPECT_EQ(state->GetCurrent(0), entry);  // a finished animation stays on its track
    }
}

TEST_F(AnimationStateTest, StateCallbacksHearEveryEntryInOrder) {
    std::vector<std::string> heard;
    state->Start = [&](TrackEntry& e) { heard.push_back("start " + e.animationName()); };
    state->Complete = [&](TrackEntry& e) { heard.push_back("complete " + e.animationName()); };
    state->End = [&](TrackEntry& e) { heard.push_back("end " + e.animationName()); };
    state->SetAnimation(0, "wave", false);
    Run(0.6f);
    state->SetAnimation(0, "swing", true);
    state->ClearTracks();
    // The new entry's start is heard before the replaced one's end. No Update runs between
    // SetAnimation and ClearTracks, so both ends arrive without one, and swing ends without ever
    // completing.
    EXPECT_EQ(heard, (std::vector<std::string>{"start wave", "complete wave", "start swing", "end wave",
                                               "end swing"}));
}

// The game chains animations from Complete: the handler replaces the entry
// whose callback is running.
TEST_F(AnimationStateTest, CompleteHandlerMaySetTheNextAnimation) {
    TrackEntry* wave = state->SetAnimation(0, "wave", false);
    int waveEnds = 0;
    wave->End = [&](TrackEntry&) { ++waveEnds; };
    wave->Complete = [&](TrackEntry&) { state->SetAnimation(0, "swing", true); };
    // The handler replaces wave during this run, so the wave pointer is not used again after it.
    Run(0.75f);
    ASSERT_TRUE(state->GetCurrent(0));
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "swing");
    EXPECT_EQ(waveEnds, 1);
    // Wave completes at 0.5 s and the other 0.25 s of the run goes to swing. The tolerance is just
    // under two frames.
    EXPECT_NEAR(state->GetCurrent(0)->trackTime, 0.25f, 0.03f);
}

TEST_F(AnimationStateTest, MixCrossfadesFromTheOutgoingPose) {
    state->SetAnimation(0, "swing", false);
    Run(1.0f);  // arm at 100, body y at 3
    TrackEntry* wave = state->SetAnimation(0, "wave", true);
    // The mix length may be set after SetAnimation as long as no time has passed: the replaced
    // entry is still there to mix from, even with no default mix.
    wave->mixDuration = 0.2f;
    int swingEnds = 0;
    wave->mixingFrom()->End = [&](TrackEntry&) { ++swingEnds; };
    Run(0.1f);
    // Half way: the arm between 100 and wave's 40; body y (keyed only by
    // swing) half way back to its setup 1.
    EXPECT_NEAR(ArmRotation(), 70.0f, 2.0f);
    EXPECT_NEAR(BodyY(), 2.0f, 0.1f);
    EXPECT_EQ(swingEnds, 0);
    // This makes 0.25 s in all, past the 0.2 s mix, so swing has no weight left, its End has fired
    // and wave has let go of it.
    Run(0.15f);
    EXPECT_NEAR(BodyY(), 1.0f, 1e-4f);
    EXPECT_EQ(wave->mixingFrom(), nullptr);
    EXPECT_EQ(swingEnds, 1);
}

TEST_F(AnimationStateTest, DefaultAndPairMixesApplyToNewEntries) {
    state->defaultMix = 0.3f;
    state->SetMix("swing", "wave", 0.1f);
    EXPECT_FLOAT_EQ(state->SetAnimation(0, "swing", true)->mixDuration, 0.0f);  // nothing to mix from
    // The mix set for the pair swing to wave wins over the default 0.3. Wave to nod has no mix of
    // its own and falls back to the default.
    EXPECT_FLOAT_EQ(state->SetAnimation(0, "wave", true)->mixDuration, 0.1f);
    EXPECT_FLOAT_EQ(state->SetAnimation(0, "nod", true)->mixDuration, 0.3f);
}

TEST_F(AnimationStateTest, WithoutMixTheNewAnimationShowsAtOnce) {
    state->SetAnimation(0, "swing", false);
    Run(1.0f);
    state->SetAnimation(0, "wave", true);
    // No Update has run since the change, so wave is posed at time 0: the arm at setup 10 plus its
    // first key 30. The body, which wave does not key, is back at its setup height instead of
    // keeping swing's 3.
    state->Apply(*skeleton);
    EXPECT_NEAR(ArmRotation(), 40.0f, 1e-4f);
    EXPECT_NEAR(BodyY(), 1.0f, 1e-4f);
}

// Two sets in one frame: the first never showed, so nothing fades from it.
TEST_F(AnimationStateTest, ReplacingAnUnshownEntryMixesFromWhatShowed) {
    state->SetAnimation(0, "swing", false);
    Run(1.0f);
    TrackEntry* nod = state->SetAnimation(0, "nod", true);
    nod->mixDuration = 0.5f;
    TrackEntry* wave = state->SetAnimation(0, "wave", true);
    wave->mixDuration = 0.5f;
    ASSERT_TRUE(wave->mixingFrom());
    EXPECT_EQ(wave->mixingFrom()->animationName(), "swing");
}

TEST_F(AnimationStateTest, EmptyAnimationFadesTheTrackOutToTheTracksBelow) {
    state->SetAnimation(0, "nod", true);  // leaves the arm at its setup 10
    state->SetAnimation(1, "swing", false);
    Run(1.0f);  // track 1 keys the arm: 100
    EXPECT_NEAR(ArmRotation(), 100.0f, 0.1f);
    int ends = 0;
    state->GetCurrent(1)->End = [&](TrackEntry&) { ++ends; };
    TrackEntry* empty = state->SetEmptyAnimation(1, 0.2f);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsEmptyAnimation());
    // Half of the 0.2 s fade leaves the arm midway between swing's 100 and the 10 that track 0
    // gives it, which is 55.
    Run(0.1f);
    EXPECT_NEAR(ArmRotation(), 55.0f, 2.0f);
    Run(0.2f);
    EXPECT_NEAR(ArmRotation(), 10.0f, 1e-4f);
    EXPECT_EQ(state->GetCurrent(1), nullptr);  // the track is empty once faded
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(state->GetCurrent(0));
}

TEST_F(AnimationStateTest, ClearTracksReturnsToTheSetupPose) {
    state->SetAnimation(0, "swing", true);
    Run(0.5f);
    state->ClearTracks();
    // With no entry left, Apply puts the bones back to their setup values.
    state->Apply(*skeleton);
    EXPECT_FLOAT_EQ(ArmRotation(), 10.0f);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, TimeScalesOfStateAndEntryMultiply) {
    struct Case {
        float stateScale;
        float entryScale;
        float seconds;
        float trackTime;
    };
    // The expected track time is seconds times both scales: 1 s at 2 x 0.25 gives 0.5. A state
    // scale of 0 stops the entry altogether.
    const Case cases[] = {{1, 1, 0.5f, 0.5f}, {2, 1, 0.5f, 1.0f}, {2, 0.25f, 1.0f, 0.5f}, {0, 1, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        SetUp();
        state->timeScale = c.stateScale;
        TrackEntry* entry = state->SetAnimation(0, "swing", true);
        entry->timeScale = c.entryScale;
        Run(c.seconds);
        EXPECT_NEAR(entry->trackTime, c.trackTime, 1e-3f) << c.stateScale << " x " << c.entryScale;
    }
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenThePreviousCompletes) {
    state->SetAnimation(0, "wave", false);
    // A delay of 0 behind an entry that does not loop means the start comes when that entry ends,
    // here at 0.5 s.
    TrackEntry* swing = state->AddAnimation(0, "swing", true, 0.0f);
    ASSERT_TRUE(swing);
    EXPECT_EQ(state->GetCurrent(0)->next(), swing);
    Run(0.4f);
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "wave");
    Run(0.2f);
    EXPECT_EQ(state->GetCurrent(0), swing);
    EXPECT_NEAR(swing->trackTime, 0.1f, 0.02f);  // the time past wave's end is not lost
}

TEST_F(AnimationStateTest, QueueDelaysCountFromThePreviousStartOrAnEmptyTrack) {
    // After a looping entry with delay <= 0: at the end of its current loop, early by the mix.
    state->SetAnimation(0, "swing", true);
    Run(1.5f);
    TrackEntry* wave = state->AddAnimation(0, "wave", false, 0.0f);
    // Swing is 1.5 s in, so its current loop, the second, ends at 2.0 s. The delay is counted from
    // swing's start, not from now, and no mix is set yet to shorten it.
    EXPECT_NEAR(wave->delay, 2.0f, 1e-3f);
    state->defaultMix = 0.25f;
    TrackEntry* nod = state->AddAnimation(0, "nod", false, 0.0f);
    EXPECT_NEAR(nod->delay, 0.25f, 1e-3f);  // wave's 0.5 s less the mix
    // A positive delay counts from the previous entry's start.
    TrackEntry* swing = state->AddAnimation(0, "swing", false, 0.7f);
    EXPECT_NEAR(swing->delay, 0.7f, 1e-3f);

    // On an empty track the delay holds the entry back.
    TrackEntry* later = state->AddAnimation(3, "swing", false, 0.5f);
    ASSERT_EQ(state->GetCurrent(3), later);
    Run(0.25f);
    EXPECT_FLOAT_EQ(later->trackTime, 0.0f);
    // The track has now run 0.75 s, of which the first 0.5 s were the delay, so 0.25 s of swing
    // have played.
    Run(0.5f);
    EXPECT_NEAR(later->trackTime, 0.25f, 0.02f);
}

TEST_F(AnimationStateTest, SettingAnAnimationDropsWhatWasQueued) {
    state->SetAnimation(0, "wave", false);
    state->AddAnimation(0, "swing", true, 0.0f);
    state->SetAnimation(0, "nod", true);
    EXPECT_EQ(state->GetCurrent(0)->next(), nullptr);
    Run(1.0f);
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "nod");
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksLeaveTheTrackAsItIs) {
    TrackEntry* swing = state->SetAnimation(0, "swing", true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(state->SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state->AddAnimation(0, "dance", true, 0), nullptr);
    EXPECT_EQ(state->SetAnimation(-1, "swing", true), nullptr);
    // Valid tracks run from 0 to kMaxTracks - 1, so this is the first index past the end.
    EXPECT_EQ(state->SetAnimation(AnimationState::kMaxTracks, "swing", true), nullptr);
    EXPECT_EQ(state->SetEmptyAnimation(1000000, 0.1f), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no animation \"dance\""), std::string::npos) << err;
    EXPECT_NE(err.find("no track -1"), std::string::npos) << err;
    EXPECT_EQ(state->GetCurrent(0), swing);
    // The failed AddAnimation must not have queued anything behind the entry that keeps playing.
    EXPECT_EQ(swing->next(), nullptr);
    EXPECT_EQ(state->GetCurrent(1000000), nullptr);
}

// Holding an entry past its end: the weak handle reads as none.
TEST_F(AnimationStateTest, WeakHandlesSeeEndedEntriesGo) {
    Weak<TrackEntry> held = state->SetAnimation(0, "swing", true);
    state->SetAnimation(0, "wave", true);
    // No mix is set, so swing is not kept as a source to fade from and is gone after these frames;
    // a plain pointer to it would dangle.
    Run(0.1f);
    EXPECT_FALSE(held);
}

}  // namespace
