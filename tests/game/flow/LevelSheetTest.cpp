#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Resources.h"
#include "game/data/GameData.h"
#include "game/flow/LevelSheet.h"

namespace {

using Halvex::Plink::LevelSheet;
using Halvex::Plink::LevelSheetEntry;
using TextList = std::vector<std::string>;

// The mechanics are read from what a template holds, so a fence's bar, a
// chaser's bite and a walker's body are not counted again as hazards, and
// the screen's bounds are not walls.
TEST(LevelSheetTest, NamesTheMechanicsOfShippedLevels) {
    Halvex::Plink::GameData::Reset();
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    const std::vector<std::pair<int, TextList>> cases{
        {0, {"1 cat"}},
        {6, {"1 cat", "walls x2", "coins x3"}},
        {7, {"1 cat", "chaser", "scripted scene"}},
        {9, {"1 cat", "walker"}},
        {39, {"2 cats", "hidden creature", "fence", "coins x2", "hazard", "scripted scene"}},
    };
    for (const auto& [levelIndex, expected] : cases) {
        EXPECT_EQ(LevelSheet::MechanicsOf(levelIndex), expected) << "level index " << levelIndex;
    }
    EXPECT_TRUE(LevelSheet::MechanicsOf(9999).empty());
}

TEST(LevelSheetTest, CaptionsSayTheDifficultyAndFitThePicture) {
    LevelSheetEntry entry;
    entry.levelIndex = 11;
    entry.solved = true;
    entry.candidates = 40;
    entry.mechanics = {"2 cats", "hidden creature", "fence", "coins x2", "hazard", "scripted scene"};
    EXPECT_EQ(LevelSheet::Title(entry), "12  -  40 tries");
    EXPECT_EQ(LevelSheet::Details(entry), "2 cats, hidden creature, fence,\ncoins x2, hazard, scripted scene");
    entry.candidates = 1;
    entry.straightLinesWin = true;
    EXPECT_EQ(LevelSheet::Title(entry), "12  -  1 try (straight)");
    entry.solved = false;
    EXPECT_EQ(LevelSheet::Title(entry), "12  -  not solved");
}

}  // namespace
