/*
 * Plays the shipped levels in a simulated world and checks how they end. One part runs every level
 * through LevelChecker with its hint and, from the third on, through LevelSolver with straight
 * lines; the other draws chosen lines in single levels and looks at the state they lead to. Level
 * indexes count from 0 while template and hint names count from 1. The resource root and the game
 * data are shared by the whole process, so tests set them before use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/storage/Resources.h"
#include "game/data/GameData.h"
#include "game/level/HintController.h"
#include "game/level/HintData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "game/flow/LevelChecker.h"
#include "game/level/LevelCommonController.h"
#include "game/flow/LevelSession.h"
#include "game/flow/LevelSolver.h"
#include "game/level/TutorialController.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTest {
namespace {

using Halvex::Plink::LevelChecker;
using Halvex::Plink::LevelState;

// Used as the excluded end of the ranges: indexes 0 to 39 are level_1 to level_40. A new level
// gets its own tests only when this is raised.
constexpr int kShippedLevels = 40;

class ShippedLevels : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        Halvex::Plink::GameData::Reset();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    }
};

TEST_P(ShippedLevels, IsWonByItsHint) {
    const auto result = LevelChecker::CheckLevel(GetParam());
    EXPECT_TRUE(result.loaded) << result.error;
    EXPECT_TRUE(result.hasHint) << result.error;
    EXPECT_TRUE(result.won) << LevelChecker::Describe(result);
    // Two legs of 2 s, the start delay, the pickup and the hand-overs: a few seconds.
    EXPECT_GT(result.seconds, 4.0);
    EXPECT_LT(result.seconds, 12.0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevels, ::testing::Range(0, kShippedLevels),
                         [](const auto& info) { return "level_" + std::to_string(info.param + 1); });

// From level 3 on no level is won by the obvious answer: a straight line
// from each cat to her kitten.
class ShippedLessons : public ShippedLevels {};

TEST_P(ShippedLessons, StraightLinesLose) {
    Halvex::Plink::LevelLayout layout;
    std::string error;
    ASSERT_TRUE(Halvex::Plink::LevelSolver::ReadLayout(GetParam(), layout, error)) << error;
    const auto attempt = Halvex::Plink::LevelSolver::Attempt(GetParam(), Halvex::Plink::LevelSolver::StraightLines(layout));
    // An attempt without a result for each cat must not pass as a loss, so this is checked before
    // the outcome.
    ASSERT_EQ(attempt.cats.size(), layout.cats.size());
    EXPECT_FALSE(attempt.won);
}

// Starts at index 2, which is level_3.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLessons, ::testing::Range(2, kShippedLevels),
                         [](const auto& info) { return "level_" + std::to_string(info.param + 1); });

TEST(ShippedLevelList, EveryLevelUpToTheFirstMissingOneIsChecked) {
    Halvex::Plink::GameData::Reset();
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    const auto results = LevelChecker::CheckLevels();
    // Without this an empty or shortened list would pass, since the loop below looks only at the
    // results it is given.
    EXPECT_GE(results.size(), static_cast<size_t>(kShippedLevels));
    for (const auto& r : results) EXPECT_TRUE(r.won) << LevelChecker::Describe(r);
}

TEST(LevelCheckerReport, SaysWhyALevelWasNotWon) {
    Halvex::Plink::GameData::Reset();
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    const auto missing = LevelChecker::CheckLevel(9999);
    EXPECT_FALSE(missing.loaded);
    EXPECT_FALSE(missing.won);
    EXPECT_NE(LevelChecker::Describe(missing).find("level_10000: FAILED: no level template"), std::string::npos);
}

// A file that cannot be opened gives an empty string, which Replace then reports as text not
// found.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Changes the first match only. A failed ASSERT leaves just this function, with the file
// unwritten, and the calling test goes on. The temporary stream is closed at the end of its
// statement, so the next call on the same file reads the new text.
void Replace(const std::filesystem::path& path, const std::string& from, const std::string& to) {
    std::string text = ReadText(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path) << text;
}

// Level 9 as it first shipped: a hint along the screen's edge, past a wider
// pond. It is won, but half of each cat is outside a 9:16 window.
TEST(LevelCheckerReport, ACatOutsideTheNineBySixteenViewFailsTheLevel) {
    namespace fs = std::filesystem;
    // The edits are made on a copy of the content. A copy left by an earlier run is removed first,
    // since its text would already be changed and the replacements would find nothing.
    const fs::path root = fs::path(::testing::TempDir()) / "edge_content";
    fs::remove_all(root);
    fs::copy(WHISKERBY_CONTENT_DIR, root, fs::copy_options::recursive);
    Replace(root / "levels/level_9.json", "\"scale\": [0.72, 1, 1],", "");
    // Four points move outwards, x 4.1 to 4.9 on both sides at y -2 and 2.4; {"x": -4.1, "y": -2}
    // becomes {"x": -4.9, "y": -2}. The match is on exact text, so the spacing and number format
    // in the hint file matter.
    for (const char* side : {"-", ""}) {
        for (const char* y : {"-2", "2.4"}) {
            Replace(root / "hintdata.json", std::string("{\"x\": ") + side + "4.1, \"y\": " + y + "}",
                    std::string("{\"x\": ") + side + "4.9, \"y\": " + y + "}");
        }
    }
    Halvex::Plink::GameData::Reset();
    Engine::Resources::SetRoot(root.string());
    const auto edge = LevelChecker::CheckLevel(8);
    // Put back at once, because later tests in the process would otherwise read the edited copy.
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    EXPECT_FALSE(edge.won);
    // The text stops after "-4." so that the exact place where the cat is caught may shift a
    // little.
    EXPECT_NE(LevelChecker::Describe(edge).find("level_9: FAILED: CatOrange leaves the 9:16 view at (-4."),
              std::string::npos)
        << LevelChecker::Describe(edge);
}

// Each early level teaches one thing: the obvious lines do not win it.
class LevelLessons : public LevelPlay {};

TEST_F(LevelLessons, Level1ShowsItsTutorialPictureAMomentAfterTheStart) {
    StartShipped(0);
    auto& picture = session->level()->transform().Find("Tutorial/TutorialPicture")->gameObject();
    EXPECT_FALSE(picture.activeSelf());
    world.TickSeconds(0.4);
    EXPECT_TRUE(picture.activeSelf());
    // The instance is shared, so this makes sure it is the controller of the level now running.
    EXPECT_EQ(Halvex::Plink::TutorialController::instance.Get(),
              session->level()->transform().Find("Tutorial")->gameObject().GetComponent<Halvex::Plink::TutorialController>());
}

TEST_F(LevelLessons, Level3StraightLinesMeetHalfway) {
    auto& level = StartShipped(2);
    Drag({{-4, -1}, {4, -1}});
    // Crosses the first line at (0, -1), the middle of both: halfway from y -7 to 5 is -1, and
    // halfway from x 4 to -4 is 0.
    Drag({{4, -7}, {-4, 5}});
    Drag({{-1.5f, -8}, {-3.8f, -6.2f}});
    ASSERT_EQ(level.CurrentState(), LevelState::Moving);
    world.TickSeconds(3.0);
    EXPECT_EQ(level.CurrentState(), LevelState::Fail);
}

TEST_F(LevelLessons, Level4TheWallStopsTheStraightLine) {
    auto& level = StartShipped(3);
    Drag({{0, -5.5f}, {0, 5}});
    // Idle, not Fail: the line through the wall sets no cat moving, so nothing has been lost.
    EXPECT_EQ(level.CurrentState(), LevelState::Idle);
    EXPECT_EQ(CatNamed("CatOrange").CurrentState(), Halvex::Plink::CatState::Idle);
}

TEST_F(LevelLessons, Level5TheCreatureCatchesTheStraightRunner) {
    auto& level = StartShipped(4);
    Drag({{-2.4f, -5.5f}, {-2.4f, 5}});
    ASSERT_EQ(level.CurrentState(), LevelState::Moving);
    world.TickSeconds(2.5);
    EXPECT_EQ(level.CurrentState(), LevelState::Fail);
}

// Ticks until the attempt is over; false after `limit` seconds.
bool PlayOut(Engine::World& world, const Halvex::Plink::LevelController& level, double limit = 15.0) {
    const double end = world.time().time + limit;
    // Idle counts as not over, so a level that never gets going runs into the limit and gives
    // false instead of looping forever.
    while (level.CurrentState() == LevelState::Moving || level.CurrentState() == LevelState::Idle) {
        // Measured on the world's clock, which the ticks move on, so a slow machine does not
        // change the result.
        if (world.time().time > end) return false;
        world.TickFrames(1);
    }
    return true;
}

TEST_F(LevelLessons, Level6TheFenceStopsACatThatMissesItsSwitch) {
    auto& level = StartShipped(5);
    Drag({{-0.5f, -5.5f}, {-0.5f, 5}});
    ASSERT_EQ(level.CurrentState(), LevelState::Moving);
    ASSERT_TRUE(PlayOut(world, level));
    EXPECT_EQ(level.CurrentState(), LevelState::Fail);
    EXPECT_EQ(level.lossFailIndex, 2);
    // The effect is looked for a little after the fail, not in the same frame.
    world.TickSeconds(0.3);
    EXPECT_TRUE(session->levelCommon()->failFxSkeleton->gameObject().activeSelf());  // the fence sparks
}

TEST_F(LevelLessons, Level7TheHintTakesEveryCoin) {
    auto& level = StartShipped(6);
    // Hints are looked up by template name, so index 6 goes with "level_7".
    const auto* hint = session->hints()->hintData.Find("level_7");
    ASSERT_NE(hint, nullptr);
    Halvex::Plink::LevelChecker::DrawHint(world, *session, *hint);
    ASSERT_TRUE(PlayOut(world, level));
    EXPECT_EQ(level.CurrentState(), LevelState::Pass);
    // Passing is not enough here: the hint's path must also pick up all three coins.
    EXPECT_EQ(level.coinsCollected, 3);
}

TEST_F(LevelLessons, Level8TheDogCatchesTheStraightRunner) {
    auto& level = StartShipped(7);
    world.TickSeconds(1.5);  // the dog has run in
    Drag({{1.4f, -5.5f}, {1.4f, 5.8f}});
    ASSERT_EQ(level.CurrentState(), LevelState::Moving);
    ASSERT_TRUE(PlayOut(world, level));
    EXPECT_EQ(level.CurrentState(), LevelState::Fail);
    EXPECT_EQ(level.lossFailIndex, 2);
}

TEST_F(LevelLessons, Level9StraightLinesRunIntoThePond) {
    auto& level = StartShipped(8);
    Drag({{-2.2f, -5.6f}, {-2.2f, 5.6f}});
    Drag({{2.2f, -5.6f}, {2.2f, 5.6f}});
    ASSERT_EQ(level.CurrentState(), LevelState::Moving);
    ASSERT_TRUE(PlayOut(world, level));
    EXPECT_EQ(level.CurrentState(), LevelState::Fail);
}

TEST_F(LevelLessons, Level10TheBearMeetsTheStraightRunnerOnItsWayBack) {
    auto& level = StartShipped(9);
    Drag({{0, -5.6f}, {0, 5.6f}});
    ASSERT_EQ(level.CurrentState(), LevelState::Moving);
    ASSERT_TRUE(PlayOut(world, level));
    EXPECT_EQ(level.CurrentState(), LevelState::Fail);
    // Separates a loss on the way back from one on the way out, which would also end in Fail.
    EXPECT_GE(CatNamed("CatOrange").numOfMove, 1);  // it had its kitten
}

TEST(HintFile, HoldsATrailPerCatFromTheCatToItsKitten) {
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    const auto text = Engine::Resources::LoadText("Json/hintdata");
    ASSERT_TRUE(text);
    std::string error;
    const auto data = Halvex::Plink::HintData::Parse(*text, &error);
    ASSERT_TRUE(data) << error;
    // Getting data back does not settle it: the error text must have stayed empty as well.
    EXPECT_TRUE(error.empty()) << error;
    for (int i = 0; i < kShippedLevels; ++i) {
        const auto* hint = data->Find(Halvex::Plink::LevelSession::LevelTemplateName(i));
        ASSERT_NE(hint, nullptr) << i;
        // Two points are the least that can make a trail, a start and an end.
        for (const auto& item : hint->ListItems) EXPECT_GE(item.ListPos.size(), 2u);
    }
}

}  // namespace
}  // namespace LevelTest
