#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPicture.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"

using namespace Engine;

namespace {

struct Shipped {
    const char* name;
    std::vector<std::string> animations;  // every name the game plays on it
    std::vector<std::string> looped;      // the ones it plays looping
};

// Who plays what: cats and kittens in levels, the lobby and the results
// popup; the mole ("creature") as the level's appearing creature and the
// coin shop's gift bringer; the shared fail effect; the chaser (dog) and the
// fixed-path creature (bear) with their editor names idle/walk/win/lose;
// the coin in levels and the coin effect; houses; the shop's gift box.
const std::vector<Shipped>& ShippedSkeletons() {
    static const std::vector<Shipped> all = {
        {"cat",
         {"idle", "idle2", "idle3", "run", "run.gapmeocon", "gap.meo.con", "win", "win.chamdau", "fall", "fall2", "fail"},
         {"idle", "idle2", "idle3", "run", "run.gapmeocon", "gap.meo.con", "win", "win.chamdau", "fall2", "fail"}},
        {"kitten",
         {"idle", "idle2", "idle3", "idle4", "me.gap.len", "me.gap.len.run", "me.gap.len.idle", "lose", "win", "win.chamdau"},
         {"idle", "idle2", "idle3", "idle4", "me.gap.len.run", "me.gap.len.idle", "lose", "win", "win.chamdau"}},
        {"creature",
         {"ho.dat", "chui.len", "idle", "khoc", "chui.xuong", "hop.qua", "hop.qua.idle"},
         {"idle", "khoc", "hop.qua.idle"}},
        {"fail_effect", {"fightcloud", "electric"}, {"fightcloud", "electric"}},
        {"dog", {"idle", "walk", "win", "lose"}, {"idle", "walk", "win", "lose"}},
        {"bear", {"idle", "walk", "win", "lose"}, {"idle", "walk", "win", "lose"}},
        {"coin", {"idle", "rotate"}, {"idle", "rotate"}},
        {"house", {"idle"}, {"idle"}},
        {"gift", {"idle", "idle2", "open1"}, {"idle", "idle2"}},
    };
    return all;
}

class ShippedSkeletonsTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(WHISKERBY_CONTENT_DIR); }
    void TearDown() override { Resources::SetRoot({}); }

    static std::shared_ptr<const SkeletonData> LoadClean(const char* name) {
        testing::internal::CaptureStderr();
        auto data = SkeletonData::Load(name);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(err.empty()) << name << ": " << err;
        return data;
    }

    static SkeletonPose PoseAt(const std::shared_ptr<const SkeletonData>& data, const Animation& animation, float time) {
        SkeletonPose setup = data->SetupPose(nullptr);
        SkeletonPose pose = setup;
        animation.Apply(setup, pose, time);
        return pose;
    }
};

TEST_F(ShippedSkeletonsTest, EveryShippedSkeletonLoadsWithTheAnimationsTheGamePlays) {
    for (const Shipped& s : ShippedSkeletons()) {
        auto data = LoadClean(s.name);
        ASSERT_FALSE(data->empty()) << s.name;
        for (const std::string& a : s.animations) {
            const Animation* animation = data->FindAnimation(a);
            ASSERT_TRUE(animation) << s.name << " lacks \"" << a << "\"";
            EXPECT_GT(animation->duration, 0.0f) << s.name << " " << a;
        }
    }
}

// Bones that carry something visible in `pose`, directly or below them.
std::vector<bool> ShownBones(const SkeletonData& data, const SkeletonPose& pose) {
    std::vector<bool> shown(data.bones.size(), false);
    for (size_t i = 0; i < data.slots.size(); ++i) {
        if (pose.slots[i].attachment < 0 || pose.slots[i].color.a <= 0.0f) continue;
        for (int b = data.slots[i].bone; b >= 0 && !shown[static_cast<size_t>(b)]; b = data.bones[static_cast<size_t>(b)].parent) {
            shown[static_cast<size_t>(b)] = true;
        }
    }
    return shown;
}

// A loop that does not end where it starts jumps once per cycle. Flip-book
// attachment keys and parts hidden at the seam (a puff of smoke that fades
// out and starts again) may jump.
TEST_F(ShippedSkeletonsTest, LoopedAnimationsEndWhereTheyStart) {
    for (const Shipped& s : ShippedSkeletons()) {
        auto data = LoadClean(s.name);
        for (const std::string& a : s.looped) {
            const Animation& animation = *data->FindAnimation(a);
            SkeletonPose start = PoseAt(data, animation, 0.0f);
            SkeletonPose end = PoseAt(data, animation, animation.duration);
            std::vector<bool> shownAtStart = ShownBones(*data, start), shownAtEnd = ShownBones(*data, end);
            SCOPED_TRACE(std::string(s.name) + " " + a);
            for (size_t b = 0; b < start.bones.size(); ++b) {
                if (!shownAtStart[b] && !shownAtEnd[b]) continue;
                const auto &p = start.bones[b], &q = end.bones[b];
                EXPECT_NEAR(p.x, q.x, 1e-3f) << data->bones[b].name;
                EXPECT_NEAR(p.y, q.y, 1e-3f) << data->bones[b].name;
                EXPECT_NEAR(std::remainder(p.rotation - q.rotation, 360.0f), 0.0f, 1e-2f) << data->bones[b].name;
                EXPECT_NEAR(p.scaleX, q.scaleX, 1e-3f) << data->bones[b].name;
                EXPECT_NEAR(p.scaleY, q.scaleY, 1e-3f) << data->bones[b].name;
            }
            for (size_t i = 0; i < start.slots.size(); ++i) {
                EXPECT_NEAR(start.slots[i].color.a, end.slots[i].color.a, 1e-3f) << data->slots[i].name;
            }
        }
    }
}

// Durations the game's own timings are written against.
TEST_F(ShippedSkeletonsTest, DurationsMatchTheWaitsTheGameUses) {
    struct Case {
        const char* skeleton;
        const char* animation;
        float seconds;
    };
    const Case cases[] = {
        {"cat", "gap.meo.con", 0.833f},  // the pickup
        {"kitten", "me.gap.len", 0.833f},
        {"creature", "chui.len", 0.767f},  // the appearing creature's pop-up
        {"creature", "chui.xuong", 0.433f},  // the coin shop's gift sequence
        {"creature", "hop.qua", 0.9f},
        {"creature", "hop.qua.idle", 1.0f},
        {"coin", "rotate", 0.3f},        // the coin effect's spin
    };
    for (const Case& c : cases) {
        auto data = LoadClean(c.skeleton);
        EXPECT_NEAR(data->AnimationDuration(c.animation), c.seconds, 1e-4f) << c.skeleton << " " << c.animation;
    }
    // The creature's "idle" step is given 0.5 s; it must last at least that.
    EXPECT_GE(LoadClean("creature")->AnimationDuration("idle"), 0.5f);
}

// The attack holds its last pose and then loops "fall2" from it.
TEST_F(ShippedSkeletonsTest, CatFallEndsInTheFirstPoseOfFall2) {
    auto data = LoadClean("cat");
    const Animation& fall = *data->FindAnimation("fall");
    SkeletonPose end = PoseAt(data, fall, fall.duration);
    SkeletonPose next = PoseAt(data, *data->FindAnimation("fall2"), 0.0f);
    std::vector<bool> shown = ShownBones(*data, end);
    for (size_t b = 0; b < end.bones.size(); ++b) {
        if (!shown[b]) continue;  // the stars above the head come with "fall2"
        EXPECT_NEAR(end.bones[b].y, next.bones[b].y, 1e-3f) << data->bones[b].name;
        EXPECT_NEAR(end.bones[b].rotation, next.bones[b].rotation, 1e-2f) << data->bones[b].name;
        EXPECT_NEAR(end.bones[b].scaleY, next.bones[b].scaleY, 1e-3f) << data->bones[b].name;
    }
}

// A kitten wears the skin name of the cats of its colour; every colour has skins.
TEST_F(ShippedSkeletonsTest, CatAndKittenShareTheirSkinsForEveryColour) {
    auto cat = LoadClean("cat");
    auto kitten = LoadClean("kitten");
    for (const auto& skin : cat->skins) EXPECT_TRUE(kitten->FindSkin(skin.name)) << skin.name;
    EXPECT_EQ(cat->skins.size(), kitten->skins.size());
    for (const char* colour : {"orange", "green", "purple"}) {
        EXPECT_TRUE(cat->FindSkin(colour)) << colour;
        EXPECT_TRUE(LoadClean("house")->FindSkin(colour)) << colour;
    }
}

// Every skin in every animation draws something of a sensible size: no
// stray point far away, no slot left empty by mistake in a whole pose.
TEST_F(ShippedSkeletonsTest, EverySkinAndAnimationDrawsWithinItsFrame) {
    World world;  // its cache loads each file once
    for (const Shipped& s : ShippedSkeletons()) {
        auto data = LoadClean(s.name);
        for (const auto& skin : data->skins) {
            for (const std::string& a : s.animations) {
                for (float f : {0.0f, 0.5f, 1.0f}) {
                    float time = data->AnimationDuration(a) * f;
                    auto picture = SkeletonPicture::Make(s.name, skin.name, a, time);
                    SCOPED_TRACE(std::string(s.name) + " " + skin.name + " " + a + " at " + std::to_string(time));
                    ASSERT_FALSE(picture->shapes().empty());
                    Rect b = picture->bounds();
                    EXPECT_GT(b.width, 0.5f);
                    EXPECT_LT(b.width, 8.0f);
                    EXPECT_LT(b.height, 8.0f);
                    EXPECT_GT(b.yMax(), 0.2f);
                    EXPECT_GT(b.yMin(), -1.5f);
                }
            }
        }
    }
}

}  // namespace
