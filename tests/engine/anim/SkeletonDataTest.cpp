/*
 * Tests how skeleton data is parsed from JSON, turned into a setup pose through a skin, animated,
 * and composed into bone transforms. Valid cases share the data from TestSkeletonData and look
 * bones, slots and attachments up by index or by name; refused cases write their JSON inline.
 * Parse reports failure as null plus a message, while Load yields empty data that later calls must
 * accept. Animation tests keep a setup pose as the base and let Apply write into a second pose.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/storage/Resources.h"
#include "tests/engine/anim/AnimTestData.h"

using namespace Engine;

namespace {

// Colour channels are floats from 0 to 1, so the byte 0xfa (250) becomes about 0.980.
constexpr Color kOrange{0xfa / 255.0f, 0xa0 / 255.0f, 0x0d / 255.0f, 1.0f};

// The tolerance of 1e-4 absorbs float rounding but is far below one 8-bit colour step (1/255,
// about 0.0039), so a channel that is one step out still fails.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

TEST(SkeletonData, ParsesBonesSlotsSkinsAndAnimations) {
    auto data = TestSkeletonData();
    ASSERT_TRUE(data);
    // The size checks are ASSERTs because the lines after them index into the vectors; with too
    // few elements the test must stop here.
    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are stored as indices into the bone list, so the link is compared with the index
    // that FindBone returns.
    EXPECT_EQ(data->bones[2].parent, data->FindBone("body"));
    EXPECT_FLOAT_EQ(data->bones[2].setup.rotation, 10.0f);
    ASSERT_EQ(data->slots.size(), 4u);
    EXPECT_EQ(data->slots[1].attachment, data->FindAttachment("box"));
    // Attachment indices are signed, hence the cast before subscripting. The name must exist in
    // the test data for this line to be valid.
    EXPECT_EQ(data->attachments[static_cast<size_t>(data->FindAttachment("dot"))].sprite->shapes().size(), 1u);
    ASSERT_TRUE(data->FindSkin("default"));
    ASSERT_TRUE(data->FindSkin("orange"));
    EXPECT_FALSE(data->FindSkin("blue"));
    // Durations: the last key unless given.
    EXPECT_FLOAT_EQ(data->AnimationDuration("swing"), 1.0f);
    EXPECT_FLOAT_EQ(data->AnimationDuration("wave"), 0.5f);
    EXPECT_FLOAT_EQ(data->AnimationDuration("nod"), 2.0f);
    // Asking for the length of an unknown animation is allowed and gives zero.
    EXPECT_FLOAT_EQ(data->AnimationDuration("missing"), 0.0f);
}

TEST(SkeletonData, SkinsTintTheirGroupAndSlotChangesWin) {
    auto data = TestSkeletonData();
    SkeletonPose plain = data->SetupPose(data->FindSkin("default"));
    ExpectColor(plain.slots[0].color, Color::White());

    SkeletonPose orange = data->SetupPose(data->FindSkin("orange"));
    ExpectColor(orange.slots[0].color, kOrange);
    ExpectColor(orange.slots[1].color, kOrange);
    ExpectColor(orange.slots[2].color, Color::White());  // not in the tint group

    SkeletonPose marked = data->SetupPose(data->FindSkin("marked"));
    // 0x7d is 125, so red and green are about 0.490. Slot 1 is set up with "box", so finding
    // "star" on the next line shows that a skin can replace a slot's attachment as well as its
    // colour.
    ExpectColor(marked.slots[1].color, {0x7d / 255.0f, 0x7d / 255.0f, 0xde / 255.0f, 1.0f});
    EXPECT_EQ(marked.slots[1].attachment, data->FindAttachment("star"));
}

// A table of faults in hand-written files: each is refused with a message
// that points at the place.
TEST(SkeletonData, AFileNestedFarTooDeepIsRefused) {
    // The opening and closing brackets balance, so this is well-formed JSON and cannot be turned
    // down as a syntax error before the depth limit applies.
    const std::string text = R"({"bones": [{"name": "a"}], "skins": )" + std::string(100000, '[') +
                             std::string(100000, ']') + "}";
    std::string error;
    EXPECT_EQ(SkeletonData::Parse(text, "deep", &error), nullptr);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. The
    // failure output is cut to 200 characters in case the message is huge.
    EXPECT_EQ(error.rfind("deep: is nested deeper than 64", 0), 0u) << error.substr(0, 200);
}

TEST(SkeletonData, MalformedFilesAreRefusedWithThePlace) {
    struct Case {
        const char* json;
        // A fragment the message must contain, not the whole message, so the wording around it may
        // change freely.
        const char* mentions;
    };
    // Rows about slots, attachments, skins and animations begin with a lone root bone "a", so the
    // bones pass and the later section is what gets refused. For example, the rotate keys [1, 0]
    // and [0.5, 1] go back from time 1 to 0.5, and the message blames the second key, rotate[1].
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"slots": []})", "missing \"bones\""},
        {R"({"bones": []})", "non-empty"},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "parent \"c\""},
        {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "no parent"},
        {R"({"bones": [{"name": "a"}, {"name": "a", "parent": "a"}]})", "second bone"},
        {R"({"bones": [{"name": "a", "rotaton": 3}]})", "unknown member \"rotaton\""},
        {R"({"bones": [{"name": "a", "x": "1"}]})", "bones[0].x: expected a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "no bone \"b\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": "x"}]})",
         "no attachment \"x\""},
        {R"({"bones": [{"name": "a"}], "attachments": {"x": [{"circle": [0, 0, -1]}]}})", "must not be negative"},
        {R"({"bones": [{"name": "a"}], "attachments": {"x": [{"circle": [0, 0]}]}})", "expected 3 numbers"},
        {R"({"bones": [{"name": "a"}], "attachments": {"x": [{"circle": [0, 0, 1], "rect": [0, 0, 1, 1]}]}})",
         "exactly one"},
        {R"({"bones": [{"name": "a"}], "attachments": {"x": [{"polygon": [0, 0, 1, 1]}]}})", "at least 3"},
        {R"({"bones": [{"name": "a"}], "attachments": {"x": [{"stroke": [0, 0, 1, 1]}]}})", "positive width"},
        {R"({"bones": [{"name": "a"}], "attachments": {"x": [{"circle": [0, 0, 1], "color": "red"}]}})",
         "expected a colour"},
        {R"({"bones": [{"name": "a"}], "skins": {"s": {"tints": {"fur": "#ffffff"}}}})", "no slot has the tint"},
        {R"({"bones": [{"name": "a"}], "skins": {"s": {"slots": {"q": {}}}}})", "no slot \"q\""},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"z": {"rotate": [[0, 1]]}}}}})",
         "no bone \"z\""},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [[1, 0], [0.5, 1]]}}}}})",
         "m.bones.a.rotate[1]: keys must be in time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [[0, 1, 2]]}}}}})",
         "expected [time, degrees]"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": [[0, 1, "bouncy"]]}}}}})",
         "unknown curve"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"rotate": []}}}}})", "non-empty"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"duration": -1}}})", "must not be negative"},
        {R"({"bones": [{"name": "a"}], "animations": {"m": {"bones": {"a": {"spin": [[0, 1]]}}}}})",
         "unknown member \"spin\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SkeletonData::Parse(c.json, "bad", &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " gave: " << error;
        // The name passed to Parse must open the message, so that a reader can tell which file is
        // at fault.
        EXPECT_EQ(error.rfind("bad", 0), 0u) << error;
    }
}

TEST(SkeletonData, MissingOrMalformedFileLoadsEmptyWithAMessage) {
    // The content root is set through a static call and outlives this test's objects, so the end
    // of the test sets it back to an empty value.
    Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    // A plain name, one that climbs out of its directory, and an empty one must all end alike: a
    // non-null but empty skeleton and a message on stderr.
    for (const char* name : {"no-such-skeleton", "../hintdata", ""}) {
        // Capturing has to begin before Load, which writes the message, and GetCapturedStderr ends
        // it. The pair belongs inside the loop because googletest allows one stderr capture at a
        // time.
        testing::internal::CaptureStderr();
        auto data = SkeletonData::Load(name);
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(data) << name;
        EXPECT_TRUE(data->empty()) << name;
        EXPECT_NE(err.find("draws nothing"), std::string::npos) << err;
    }
    Resources::SetRoot({});
}

// An empty skeleton (what a bad file gives) takes every call without harm.
TEST(SkeletonData, EmptySkeletonTakesEveryCall) {
    // The skeleton and the animation state share this one object, which has a name but no bones,
    // slots or animations.
    auto empty = std::make_shared<const SkeletonData>("gone");
    Skeleton skeleton(empty);
    AnimationState state(empty);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(skeleton.SetSkin("orange"));
    EXPECT_EQ(state.SetAnimation(0, "idle", true), nullptr);
    // The text is dropped on purpose, but the call is still needed to end the capture.
    testing::internal::GetCapturedStderr();
    skeleton.SetToSetupPose();
    // No animation was started, as the null result above shows, so Update and Apply run here with
    // nothing to play.
    state.Update(0.5f);
    state.Apply(skeleton);
    EXPECT_TRUE(skeleton.pose().bones.empty());
}

TEST(Animation, KeyframesInterpolateByTheirCurve) {
    auto data = TestSkeletonData();
    struct Case {
        const char* animation;
        float time;
        float armRotation;  // setup 10 plus the keyed offset
        float bodyY;        // setup 1 plus the keyed offset
        float bodyRotation;
    };
    // "swing" moves in a straight line to +90 degrees and +2 in y at 1 s: at 0.25 s the arm is 10
    // + 0.25 * 90 = 32.5 and the body 1 + 0.25 * 2 = 1.5. "nod" eases towards 10 degrees at 2 s,
    // so 0.5 s is a quarter of the way and gives 10 * 0.15625 = 1.5625.
    const Case cases[] = {
        {"swing", 0.0f, 10.0f, 1.0f, 0.0f},
        {"swing", 0.25f, 32.5f, 1.5f, 0.0f},
        {"swing", 1.0f, 100.0f, 3.0f, 0.0f},
        {"swing", 5.0f, 100.0f, 3.0f, 0.0f},   // held after the last key
        {"wave", 0.2f, 40.0f, 1.0f, 0.0f},     // stepped: holds 30 until 0.25
        {"wave", 0.25f, 70.0f, 1.0f, 0.0f},
        {"nod", 0.5f, 10.0f, 1.0f, 1.5625f},   // smoothstep(0.25) = 0.15625
        {"nod", 1.0f, 10.0f, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SkeletonPose setup = data->SetupPose(nullptr);
        // Apply takes the setup pose as the base for its offsets and writes into the other pose. A
        // new copy per row keeps one animation's result from leaking into the next.
        SkeletonPose pose = setup;
        data->FindAnimation(c.animation)->Apply(setup, pose, c.time);
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        EXPECT_NEAR(pose.bones[2].rotation, c.armRotation, 1e-4f);
        EXPECT_NEAR(pose.bones[1].y, c.bodyY, 1e-4f);
        EXPECT_NEAR(pose.bones[1].rotation, c.bodyRotation, 1e-4f);
    }
}

TEST(Animation, SlotKeysMultiplyTheSkinColourAndSwitchAttachments) {
    auto data = TestSkeletonData();
    SkeletonPose setup = data->SetupPose(data->FindSkin("orange"));
    SkeletonPose pose = setup;
    data->FindAnimation("nod")->Apply(setup, pose, 1.0f);
    // Slot 2 is outside the tint group, so its setup alpha is 1 and the keyed factor of 0.5 shows
    // unchanged.
    EXPECT_NEAR(pose.slots[2].color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(pose.bones[1].scaleX, 1.5f, 1e-4f);
    EXPECT_NEAR(pose.bones[1].scaleY, 2.0f, 1e-4f);

    const Animation* wave = data->FindAnimation("wave");
    // The pose still holds the result of "nod". "wave" is laid over it, and the two times fall on
    // either side of its attachment switch.
    wave->Apply(setup, pose, 0.1f);
    EXPECT_EQ(pose.slots[3].attachment, data->FindAttachment("star"));
    wave->Apply(setup, pose, 0.3f);
    // Attachments are indices, and -1 means that the slot shows none.
    EXPECT_EQ(pose.slots[3].attachment, -1);
    ExpectColor(pose.slots[0].color, kOrange);  // untouched by "wave"
}

TEST(Skeleton, BonesComposeDownTheHierarchy) {
    auto data = TestSkeletonData();
    Skeleton skeleton(data);
    // arm: 1 to the right of body (at y 1), turned 10 degrees.
    Vec2 armOrigin = skeleton.BoneWorld(2).Apply({0, 0});
    EXPECT_NEAR(armOrigin.x, 1.0f, 1e-5f);
    EXPECT_NEAR(armOrigin.y, 1.0f, 1e-5f);
    SkeletonPose pose = skeleton.pose();
    // The arm sits at (1, 0) in the body's space. Turning the body by 90 degrees carries that to
    // (0, 1), and adding the body's own position (0, 1) gives the expected (0, 2).
    pose.bones[1].rotation = 90.0f;
    skeleton.SetPose(pose);
    armOrigin = skeleton.BoneWorld(2).Apply({0, 0});
    EXPECT_NEAR(armOrigin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(armOrigin.y, 2.0f, 1e-5f);
}

TEST(Skeleton, UnknownSkinKeepsTheCurrentOneWithAMessage) {
    Skeleton skeleton(TestSkeletonData());
    EXPECT_EQ(skeleton.skinName(), "default");
    EXPECT_TRUE(skeleton.SetSkin("orange"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(skeleton.SetSkin("blue"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no skin \"blue\""), std::string::npos) << err;
    EXPECT_EQ(skeleton.skinName(), "orange");
    // The setup pose depends on the current skin, so resetting the slots and finding orange shows
    // that the refused name left the skin in use alone, not just the reported name.
    skeleton.SetSlotsToSetupPose();
    ExpectColor(skeleton.pose().slots[0].color, kOrange);
    EXPECT_TRUE(skeleton.SetSkin(""));  // back to the default skin
    EXPECT_EQ(skeleton.skinName(), "default");
}

}  // namespace
