/*
 * Plays levels through a level session and checks the hint controller from outside: the strips it
 * draws along a trail, the hands that trace it, the nudge of the hint button and the loading of
 * the hint file. In the played tests UseHints comes before Start, because a level takes its hint
 * state from that data as it starts; then Show, or a tutorial level's own start, makes the strips,
 * and the hands follow after a delay. The world moves on by explicit ticks, so the ticked seconds
 * in a test add up to its timeline. The loading tests use a bare controller and a temporary
 * resource folder instead of a session.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/storage/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Animator.h"
#include "game/core/ColorData.h"
#include "game/data/GameData.h"
#include "tests/game/level/HintFixture.h"

namespace LevelTest {
namespace {

using Halvex::Plink::GameData;

// One trail for the orange cat through `points`, as the hint file writes it.
std::string OneTrail(const std::vector<Vec2>& points, const std::string& level = "test_level", int itemIndex = 0) {
    Json positions = Json::array();
    for (Vec2 p : points) positions.push_back({{"pos", {{"x", p.x}, {"y", p.y}}}});
    return Json{{"ListHints", {{{"levelName", level}, {"ListItems", {{{"itemIndex", itemIndex}, {"ListPos", positions}}}}}}}}
        .dump();
}

// The orange trail has two segments, of lengths 4 and 5, and the green one a single segment of 9,
// so a full showing has 2 + 1 = 3 strips; the counts of 3 in the tests below come from here.
std::string TwoTrails() {
    return R"({"ListHints": [{"levelName": "test_level", "ListItems": [
        {"itemIndex": 0, "ListPos": [{"pos": {"x": -2, "y": -4}}, {"pos": {"x": -2, "y": 0}}, {"pos": {"x": -2, "y": 5}}]},
        {"itemIndex": 1, "ListPos": [{"pos": {"x": 2, "y": -4}}, {"pos": {"x": 2, "y": 5}}]}]}]})";
}

class HintShow : public HintPlay {};

struct StripCase {
    const char* name;
    std::vector<Vec2> points;
    std::vector<float> lengths;  // of each strip: whole tiles of 0.4
};

// A strip is cut to the whole tiles that fit its segment: the length 5 of the last case holds 5 /
// 0.4 = 12.5 tiles, so the strip is 12 * 0.4 = 4.8 long. A segment of 0.3 holds no tile but still
// gets a strip, of length 0.
TEST_F(HintShow, StripsAreWholeTilesCentredAndTurnedAlongEachSegment) {
    const std::vector<StripCase> cases{
        {"three points, two strips", {{0, 0}, {0, 1}, {1, 1}}, {0.8f, 0.8f}},
        {"one point, none", {{0, 0}}, {}},
        {"shorter than a tile: an empty strip", {{0, 0}, {0, 0.3f}}, {0.0f}},
        {"a 3-4-5 segment: twelve tiles", {{0, 0}, {3, 4}}, {4.8f}},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseHints(OneTrail(c.points));
        hints().footSize = {0.5f, 0.4f};
        Start(Cats(1));
        hints().Show();
        const auto strips = Strips();
        ASSERT_EQ(strips.size(), c.lengths.size());
        for (size_t k = 0; k < strips.size(); ++k) {
            const Vec2 from = c.points[k], to = c.points[k + 1];
            EXPECT_NEAR(strips[k]->size.y, c.lengths[k], 1e-4f);
            EXPECT_FLOAT_EQ(strips[k]->size.x, 0.5f);
            EXPECT_EQ(strips[k]->drawMode, Engine::SpriteDrawMode::Tiled);
            EXPECT_EQ(strips[k]->sortingOrder, -5);
            EXPECT_EQ(strips[k]->color, Halvex::Core::ColorData::ListHintColors()[0]);
            ExpectNear(strips[k]->transform().position(), {(from.x + to.x) / 2, (from.y + to.y) / 2, 0});
            // A strip's length lies on its y axis, so 90 is taken off the angle measured from the
            // x axis: a segment straight up gives 90 - 90 = 0 degrees, one to the right 0 - 90 =
            // -90.
            const float expected = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f - 90.0f;
            EXPECT_NEAR(strips[k]->transform().localEulerAngles().z, expected, 1e-3f);
            // The strip's up axis runs from the first point to the second.
            const Vec3 up = strips[k]->transform().TransformDirection({0, 1, 0});
            const Vec2 along = to - from;
            if (along.Length() > 0) {
                // up has length 1, so this asks for a cosine above 0.99. A strip turned the wrong
                // way round would still have the right middle and size, but a negative product.
                EXPECT_GT(Vec2::Dot(up.xy(), along), 0.99f * along.Length());
            }
            EXPECT_EQ(strips[k]->transform().parent(), &hints().transform());
        }
        EXPECT_EQ(hints().IsShowing(), true);
    }
}

// The trail has two segments and would give two strips with a usable tile. NaN is tried beside 0
// and -1 because a comparison such as size <= 0 is false for it and would let it through to the
// tile count.
TEST_F(HintShow, ATileWithoutLengthMakesNoStrip) {
    UseHints(OneTrail({{0, 0}, {0, 2}, {1, 2}}));
    for (Vec2 size : {Vec2{0.5f, 0.0f}, Vec2{0.5f, -1.0f}, Vec2{0.5f, NAN}}) {
        hints().footSize = size;
        Start(Cats(1));
        hints().Show();
        EXPECT_TRUE(Strips().empty());
        EXPECT_TRUE(hints().IsShowing());
    }
}

// The name is matched when the level starts, which is why the second UseHints needs another Start
// before hintAvailable is read again. Without a match, Show leaves IsShowing false.
TEST_F(HintShow, LevelNamesMatchExactlyAndCaseCounts) {
    UseHints(OneTrail({{0, 0}, {0, 2}}, "Test_Level"));
    Start(Cats(1));
    EXPECT_FALSE(hints().hintAvailable);
    hints().Show();
    EXPECT_TRUE(Strips().empty());
    EXPECT_FALSE(hints().IsShowing());

    UseHints(OneTrail({{0, 0}, {0, 2}}, "test_level"));
    Start(Cats(1));
    EXPECT_TRUE(hints().hintAvailable);
}

TEST_F(HintShow, ATrailForACatTheLevelDoesNotHaveIsLeftOut) {
    UseHints(R"({"ListHints": [{"levelName": "test_level", "ListItems": [
        {"itemIndex": 3, "ListPos": [{"pos": {"x": 0, "y": 0}}, {"pos": {"x": 0, "y": 2}}]},
        {"itemIndex": -1, "ListPos": [{"pos": {"x": 0, "y": 0}}, {"pos": {"x": 0, "y": 2}}]},
        {"itemIndex": 0, "ListPos": [{"pos": {"x": -2, "y": -4}}, {"pos": {"x": -2, "y": 5}}]}]}]})");
    // The capture has to be open before Start, as the report about a cat number the level lacks is
    // written while the level starts, not at Show.
    testing::internal::CaptureStderr();
    Start(Cats(1));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("itemIndex 3 names no cat"), std::string::npos) << err;
    hints().showHandAnim = true;
    hints().Show();
    EXPECT_EQ(Strips().size(), 1u);
    world.TickSeconds(0.6);
    EXPECT_EQ(hints().listSeq.size(), 1u) << "the first hand traces the orange cat's trail";
}

TEST_F(HintShow, ShowingAgainReplacesTheShownHint) {
    UseHints(TwoTrails());
    Start(Cats(2));
    hints().Show();
    // A copy of the list, because the second Show refills the controller's own. Right after that
    // call the old strips are pending destruction, so Strips() skips them; their handles turn
    // false once a frame has run.
    const auto first = hints().listHintSpriteGO;
    ASSERT_EQ(first.size(), 3u);
    hints().Show();
    EXPECT_EQ(Strips().size(), 3u);
    world.TickFrames(1);
    for (const auto& strip : first) EXPECT_FALSE(strip) << "the first showing's strips are gone";
    EXPECT_EQ(hints().transform().childCount(), 3u + 1u + hints().listHandAnim.size())
        << "three strips, the paw template and the hands";
    EXPECT_EQ(HintNotes("Show"), 2);
}

TEST_F(HintShow, ANewLevelClearsWhatThePreviousOneShowed) {
    UseHints(TwoTrails());
    Start(Cats(2));
    hints().Show();
    ASSERT_EQ(Strips().size(), 3u);
    Start(Cats(2));  // no Hide in between, as a level session starts levels
    EXPECT_TRUE(Strips().empty());
    EXPECT_FALSE(hints().IsShowing());
}

// The hands.
class HintHands : public HintPlay {};

TEST_F(HintHands, OneHandTracesOnlyTheFirstOfTwoTrails) {
    UseHints(TwoTrails());
    Start(Cats(2));
    // The spare hands are destroyed and then dropped from the list, so that a single hand meets
    // two trails. It takes the first, and the green trail gets no sequence.
    for (size_t k = 1; k < hints().listHandAnim.size(); ++k) Engine::GameObject::Destroy(hints().listHandAnim[k].Get());
    hints().listHandAnim.resize(1);
    Engine::GameObject& hand = *hints().listHandAnim[0];
    hints().showHandAnim = true;
    hints().Show();
    world.TickSeconds(0.45);
    EXPECT_FALSE(hand.activeSelf()) << "the hands come 0.5 s after the marks";
    world.TickSeconds(0.1);
    ASSERT_EQ(hints().listSeq.size(), 1u);
    EXPECT_TRUE(hand.activeSelf());
    ExpectNear(hand.transform().position(), {-2.0f + 0.3f, -4.0f - 0.3f, 0.0f});
    EXPECT_GT(Engine::TweenManager::Get().ActiveCount(Engine::TweenGroup::Level), 0u);
    // 0.5 s at the cat, then 1.5 s to (−2, 0) (a segment of 4: 10 / 4 clamped), 0.3 s there.
    world.TickSeconds(2.1);
    // The hand came at 0.5 s and the world is now at 0.55 + 2.1 = 2.65 s, so 2.15 s into the
    // round: the first way ended at 0.5 + 1.5 = 2.0 and the rest there lasts until 2.3.
    ExpectNear(hand.transform().position(), {-2.0f + 0.3f, 0.0f - 0.3f, 0.0f}, 0.05f);
    // A segment of 5: 1.5 s again, then the waits, then it starts over at the cat.
    world.TickSeconds(0.3 + 1.5 + 0.3 + 0.3 + 0.1);
    // Now 2.15 + 2.5 = 4.65 s since the hand came. The second way ended at 2.3 + 1.5 = 3.8 and the
    // two waits at 4.4, so the hand is 0.25 s into the next round, still in its half second at the
    // cat.
    ExpectNear(hand.transform().position(), {-2.0f + 0.3f, -4.0f - 0.3f, 0.0f}, 0.05f);
}

// No Show is called: starting level 0 brings up the hint with its hands. A touch on empty ground
// is enough to end them, and the 3 s after the release would be long enough for a start left
// pending to bring them back.
TEST_F(HintHands, TheFirstTouchOnATutorialLevelHidesTheHands) {
    UseHints(TwoTrails());
    Start(Cats(2), 0);
    world.TickSeconds(0.6);
    EXPECT_TRUE(hints().IsHintTutorial());
    EXPECT_EQ(ActiveHands(), 2);
    EXPECT_EQ(hints().listSeq.size(), 2u);
    Down({0.0f, 0.0f});
    EXPECT_EQ(ActiveHands(), 0);
    EXPECT_TRUE(hints().listSeq.empty());
    EXPECT_FALSE(hints().IsHintTutorial());
    EXPECT_EQ(Strips().size(), 3u) << "the marks stay";
    Up({0.0f, 0.0f});
    world.TickSeconds(3.0);
    EXPECT_EQ(ActiveHands(), 0);
}

// The touch falls between the showing and the end of the 0.5 s delay. The count of PlayAnimHand
// notes tells a start that was cancelled from hands that came up and were hidden again.
TEST_F(HintHands, ATouchBeforeTheHandsAppearKeepsThemAway) {
    UseHints(TwoTrails());
    Start(Cats(2), 1);
    world.TickFrames(2);
    ASSERT_TRUE(hints().IsShowing());
    Down({0.0f, 0.0f});
    Up({0.0f, 0.0f});
    world.TickSeconds(1.0);
    EXPECT_EQ(ActiveHands(), 0);
    EXPECT_EQ(HintNotes("PlayAnimHand"), 0);
}

TEST_F(HintHands, HideStopsTheHandsEvenWithoutMarks) {
    // Trails of single points draw no marks, but the hands still go to them.
    UseHints(R"({"ListHints": [{"levelName": "test_level", "ListItems": [{"itemIndex": 0, "ListPos": [{"pos": {"x": 1, "y": 1}}]}]}]})");
    Start(Cats(1));
    hints().showHandAnim = true;
    hints().Show();
    world.TickSeconds(0.6);
    ASSERT_TRUE(Strips().empty());
    ASSERT_EQ(ActiveHands(), 1);
    // The strips are no measure of whether there is something to hide: their list is empty here
    // while a hand is out, and Hide must still end its sequence and clear showHandAnim.
    hints().Hide();
    EXPECT_EQ(ActiveHands(), 0);
    EXPECT_TRUE(hints().listSeq.empty());
    EXPECT_FALSE(hints().showHandAnim);
}

TEST_F(HintHands, TheTutorialHintWaitsForItsOwnLevelsStart) {
    // Level A's hint state is ready; level B starts, but its hint start comes later.
    UseHints(R"({"ListHints": [
        {"levelName": "level_a", "ListItems": [{"itemIndex": 0, "ListPos": [{"pos": {"x": -2, "y": -4}}, {"pos": {"x": 4, "y": -4}}]}]},
        {"levelName": "level_b", "ListItems": [{"itemIndex": 0, "ListPos": [{"pos": {"x": -2, "y": -4}}, {"pos": {"x": -2, "y": 5}}]}]}]})");
    Start(Cats(1, "level_a"), 3);
    ASSERT_TRUE(hints().isInitialized);

    session->RemoveLevel();
    world.TickFrames(1);
    std::string error;
    Engine::GameObject* root = Engine::Template::InstantiateText(Cats(1, "level_b").Text(), nullptr, &error);
    ASSERT_NE(root, nullptr) << error;
    auto* level = root->GetComponent<Halvex::Plink::LevelController>();
    level->SetLevelId(0);
    level->GameOn();  // a tutorial level: starts the wait on the hint controller
    world.TickFrames(3);
    EXPECT_FALSE(hints().IsShowing()) << "level A's state is not level B's";
    hints().GameOn();
    world.TickFrames(1);
    ASSERT_TRUE(hints().IsShowing());
    ASSERT_EQ(Strips().size(), 1u);
    // The middle of level B's trail, at y = (-4 + 5) / 2 = 0.5; level A's trail would have put the
    // strip at (1, -4).
    ExpectNear(Strips()[0]->transform().position(), {-2.0f, 0.5f, 0.0f});
    EXPECT_TRUE(hints().IsHintTutorial());
    Engine::GameObject::Destroy(root);
}

// The nudge of the hint button.
class HintNudge : public HintPlay {
protected:
    std::vector<double> NudgeTimes() {
        std::vector<double> times;
        for (const Json& e : Entries("state", "hint", "Nudge")) times.push_back(e["t"].get<double>() - start);
        return times;
    }
    double start = 0.0;
};

TEST_F(HintNudge, ComesAfterTenSecondsOfPlayThenEverySixteen) {
    UseHints(TwoTrails());
    auto* animatorObject = Engine::GameObject::Create("ButtonHint");
    auto* animator = animatorObject->AddComponent<Engine::Animator>();
    hints().hintAnimator = animator;
    hints().timeCounter = 0.0f;
    Start(Cats(2));
    start = world.time().time - world.time().deltaTime;  // the nudge counts from the level's first frame
    world.TickSeconds(9.9);
    EXPECT_TRUE(NudgeTimes().empty());
    // 9.9 + 33 = 42.9 s covers the nudges at 10, 26 and 42 and ends before the next one at 58.
    world.TickSeconds(33.0);
    const auto times = NudgeTimes();
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 10.0, 0.05);
    EXPECT_NEAR(times[1], 26.0, 0.05);
    EXPECT_NEAR(times[2], 42.0, 0.05);
    EXPECT_TRUE(animator->IsTriggerSet("Hint"));

    hints().Show();  // a shown hint ends the nudging
    EXPECT_TRUE(animator->IsTriggerSet("Idle"));
    world.TickSeconds(20.0);
    EXPECT_EQ(NudgeTimes().size(), 3u);
}

TEST_F(HintNudge, PunchesTheHintButtonsScaleAndPutsItBack) {
    UseHints(TwoTrails());
    Engine::GameObject* button = Engine::GameObject::Create(Halvex::Plink::HintController::kHintButtonName);
    button->transform().SetLocalScale({0.8f, 0.8f, 1.0f});  // the button's own scale stays its rest
    hints().UseHintButton(*button);
    hints().timeCounter = 0.0f;
    Start(Cats(2));
    auto scale = [&] { return button->transform().localScale().x; };
    float largest = 0.0f;
    // The loop counts 60 frames to a second and covers 11 s: the scale must rest for the first 9,
    // the nudge comes at 10, and its punch must be over at the end.
    for (int frame = 0; frame < 60 * 11; ++frame) {
        world.TickFrames(1);
        largest = std::max(largest, scale());
        if (frame < 60 * 9) {
            EXPECT_FLOAT_EQ(scale(), 0.8f) << "before the nudge, frame " << frame;
        }
    }
    ASSERT_EQ(NudgeTimes().size(), 1u);
    EXPECT_NEAR(largest, 0.8f + Halvex::Plink::HintController::kNudgeScale, 0.02f);
    EXPECT_FLOAT_EQ(scale(), 0.8f);  // the punch is over

    // Stopped half-way (the cats run), the button is back at rest.
    world.TickSeconds(16.0 - 1.0 + 0.1);
    // The world is at 11 + 15.1 = 26.1 s, a tenth of a second into the second punch. A stop that
    // merely ended the motion would leave the button enlarged as it was in that frame.
    ASSERT_EQ(NudgeTimes().size(), 2u);
    EXPECT_GT(scale(), 0.8f);
    hints().ForceStopSuggest();
    world.TickFrames(1);
    EXPECT_FLOAT_EQ(scale(), 0.8f);
}

TEST_F(HintNudge, NeverOnTheTutorialLevelsNorWhileNotPlaying) {
    UseHints(TwoTrails());
    for (int tutorial : {0, 1, 2}) {
        Start(Cats(2), tutorial);
        world.TickSeconds(12.0);
    }
    EXPECT_TRUE(NudgeTimes().empty());
    Start(Cats(2), 5);
    GameData::DoPauseOrFinish();
    world.TickSeconds(12.0);
    EXPECT_TRUE(NudgeTimes().empty());
    GameData::DoPlaying();
    // 12 s of play reach the first nudge at 10 and stop short of the second at 26, hence exactly
    // one.
    world.TickSeconds(12.0);
    EXPECT_EQ(NudgeTimes().size(), 1u);
}

TEST_F(HintNudge, StopsWhenTheCatsStart) {
    UseHints(OneTrail({kOrangeCat, {-2.0f, 5.0f}}));
    hints().timeCounter = 0.0f;
    Start(Cats(1), 5);
    world.TickSeconds(5.0);
    // With one cat in the level, its accepted line makes the cats run at once. Play stood at 5 s,
    // so the further 10 s would have passed the first nudge.
    Drag({kOnOrangeCat, {-2.0f, 0.0f}, {-2.0f, 5.0f}});
    ASSERT_EQ(session->level()->CurrentState(), Halvex::Plink::LevelState::Moving);
    EXPECT_FALSE(hints().suggestHint);
    world.TickSeconds(10.0);
    EXPECT_TRUE(NudgeTimes().empty());
}

// The hint file.
class HintLoad : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("whiskerby-hints-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Engine::Resources::SetRoot(dir);
    }
    // The resource root has to be set back, or later tests in the same process would look in the
    // removed folder.
    void TearDown() override {
        std::filesystem::remove_all(dir);
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    }
    // The stream is a temporary, closed at the end of the statement, so the text is written out
    // before the next Load reads the file.
    void Write(const std::string& text) { std::ofstream(dir / "hintdata.json", std::ios::binary) << text; }

    std::filesystem::path dir;
    Engine::World world;
};

TEST_F(HintLoad, AMissingEmptyOrMalformedFileGivesNoHints) {
    auto* hints = Engine::GameObject::Create("Hints")->AddComponent<Halvex::Plink::HintController>();
    hints->Load();
    EXPECT_TRUE(hints->hintData.ListHints.empty());

    struct Case {
        const char* text;
        bool reported;
    };
    for (const Case& c : {Case{"", false}, Case{"{\"ListHints\": [", true}, Case{"[1, 2]", true},
                          Case{"{\"ListHints\": 4}", true}}) {
        SCOPED_TRACE(c.text);
        // A leftover entry shows that a failed Load empties the data and does not keep what was
        // there.
        hints->hintData.ListHints.push_back({"stale", {}});
        Write(c.text);
        testing::internal::CaptureStderr();
        hints->Load();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(hints->hintData.ListHints.empty());
        EXPECT_EQ(err.find("hint data \"Json/hintdata\"") != std::string::npos, c.reported) << err;
        hints->GameOn();
        hints->Show();
        EXPECT_FALSE(hints->IsShowing());
    }
}

// Every level attempt loads the file anew, through one shared parse per text.
TEST_F(HintLoad, EachControllerGetsTheFileAsItStandsNotAnotherControllersEdits) {
    const std::string one = R"({"ListHints": [{"levelName": "level_1", "ListItems": []}]})";
    Write(one);
    auto* first = Engine::GameObject::Create("Hints")->AddComponent<Halvex::Plink::HintController>();
    first->Load();
    ASSERT_EQ(first->hintData.ListHints.size(), 1u);
    // This changes the first controller's own data. If Load handed out the shared parse itself,
    // the second controller would find two levels.
    first->hintData.ListHints.push_back({"authored", {}});

    auto* second = Engine::GameObject::Create("Hints")->AddComponent<Halvex::Plink::HintController>();
    second->Load();
    ASSERT_EQ(second->hintData.ListHints.size(), 1u);
    EXPECT_EQ(second->hintData.ListHints[0].levelName, "level_1");

    Write(R"({"ListHints": [{"levelName": "level_2", "ListItems": []}]})");
    second->Load();
    ASSERT_EQ(second->hintData.ListHints.size(), 1u);
    EXPECT_EQ(second->hintData.ListHints[0].levelName, "level_2");

    Write("{\"ListHints\": [");
    // The same broken text is loaded twice, since a failure remembered for that text could
    // otherwise go quiet the second time.
    for (int load = 0; load < 2; ++load) {
        testing::internal::CaptureStderr();
        second->Load();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("hint data"), std::string::npos) << "every load says so";
        EXPECT_TRUE(second->hintData.ListHints.empty());
    }
}

}  // namespace
}  // namespace LevelTest
