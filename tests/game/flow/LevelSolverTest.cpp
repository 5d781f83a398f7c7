#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/Resources.h"
#include "game/data/GameData.h"
#include "game/flow/LevelSolver.h"

namespace {

using Halvex::Plink::CatOutcome;
using Halvex::Plink::HintLevel;
using Halvex::Plink::LevelLayout;
using Halvex::Plink::LevelSolver;

class LevelSolverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Halvex::Plink::GameData::Reset();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    }
    void TearDown() override { Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR); }

    static HintLevel Straight(int levelIndex) {
        LevelLayout layout;
        std::string error;
        EXPECT_TRUE(LevelSolver::ReadLayout(levelIndex, layout, error)) << error;
        return LevelSolver::StraightLines(layout);
    }
};

// The solver moves on the cat that did wrong; these are the shipped lessons
// of the first levels, each seen from the straight answer.
TEST_F(LevelSolverTest, AnAttemptSaysWhatEachCatMet) {
    struct Case {
        int levelIndex;
        bool won;
        std::vector<CatOutcome> cats;
    };
    const std::vector<Case> cases{
        {0, true, {CatOutcome::Fine}},
        {2, false, {CatOutcome::Fight, CatOutcome::Fight, CatOutcome::Fine}},  // two lines meet halfway
        {3, false, {CatOutcome::Rejected}},                                   // the wall cuts the line
        {4, false, {CatOutcome::Hazard}},                                     // the hidden creature
        {5, false, {CatOutcome::Hazard}},                                     // the fence, its switch missed
        {8, false, {CatOutcome::Hazard, CatOutcome::Fine}},  // the first into the pond ends it for both
    };
    for (const Case& c : cases) {
        const auto attempt = LevelSolver::Attempt(c.levelIndex, Straight(c.levelIndex));
        EXPECT_EQ(attempt.won, c.won) << "level index " << c.levelIndex;
        EXPECT_EQ(attempt.cats, c.cats) << "level index " << c.levelIndex;
    }
}

TEST_F(LevelSolverTest, ALineThatLeavesTheViewIsBlamedOnItsCat) {
    // Level 2's orange cat swung out to the window's edge: the kitten is
    // reached, but the running cat is cut off by the edge of a 9:16 screen.
    HintLevel lines = Straight(1);
    lines.ListItems[0].ListPos.insert(lines.ListItems[0].ListPos.begin() + 1, {{-5.2f, 0.0f}});
    const auto attempt = LevelSolver::Attempt(1, lines);
    EXPECT_FALSE(attempt.won);
    EXPECT_EQ(attempt.cats, (std::vector<CatOutcome>{CatOutcome::Outside, CatOutcome::Fine}));
}

TEST_F(LevelSolverTest, CandidatesStartStraightAndStayInTheViewAndOffTheButtons) {
    const auto candidates = LevelSolver::Candidates({0, -5.5f}, {0, 5});
    ASSERT_GT(candidates.size(), 100u);
    EXPECT_EQ(candidates.front().size(), 2u);
    for (const auto& trail : candidates) {
        ASSERT_GE(trail.size(), 2u);
        EXPECT_EQ(trail.front(), Engine::Vec2(0, -5.5f));
        EXPECT_EQ(trail.back(), Engine::Vec2(0, 5));
        for (size_t k = 1; k + 1 < trail.size(); ++k) {
            const Engine::Vec2 p = trail[k];
            EXPECT_LE(std::abs(p.x), 4.0f);
            EXPECT_LE(p.y, 7.0f);
            EXPECT_GE(p.y, -9.0f);
            // The game screen's buttons sit in the corners.
            EXPECT_TRUE(std::abs(p.x) <= 2.5f || (p.y >= -7.0f && p.y <= 6.0f)) << p.x << ", " << p.y;
        }
    }
}

// The search must not lean on the shipped hint: with no hint file at all it
// still wins the levels whose straight answers fail for different reasons.
TEST_F(LevelSolverTest, WinsLevelsWithoutTheirHints) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "solver_content";
    fs::remove_all(root);
    fs::copy(WHISKERBY_CONTENT_DIR, root, fs::copy_options::recursive);
    fs::remove(root / "hintdata.json");
    Engine::Resources::SetRoot(root.string());
    for (int levelIndex : {2, 3, 5, 9, 13}) {
        const auto result = LevelSolver::Solve(levelIndex);
        ASSERT_TRUE(result.solved) << LevelSolver::Describe(result);
        EXPECT_GT(result.candidates, 1) << result.levelName;
        EXPECT_FALSE(result.straightLinesWin);
        EXPECT_TRUE(LevelSolver::Attempt(levelIndex, result.lines).won) << LevelSolver::Describe(result);
        EXPECT_NE(LevelSolver::Describe(result).find(result.levelName + ": solved after "), std::string::npos);
    }
}

TEST_F(LevelSolverTest, SaysWhenItFindsNothing) {
    const auto short_ = LevelSolver::Solve(3, /*budget=*/1);
    EXPECT_FALSE(short_.solved);
    EXPECT_EQ(short_.candidates, 1);
    EXPECT_EQ(LevelSolver::Describe(short_), "level_4: NOT SOLVED: no win within 1 candidates");

    const auto missing = LevelSolver::Solve(9999);
    EXPECT_FALSE(missing.solved);
    EXPECT_NE(missing.error.find("no level template"), std::string::npos) << missing.error;
}

}  // namespace
