/*
 * Checks how a level index leads to a parsed template, and how configuration text becomes
 * settings. A lookup takes the index to an entry of LevelConfig, the entry to a JSON file under
 * the resource root, and the file to an object; a break anywhere on that path gives none instead
 * of an error. Configuration text is read member by member, with defaults standing in for bad
 * values and the returned flag telling whether the text was accepted in full.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/storage/Resources.h"
#include "game/core/Utils.h"
#include "game/data/GameConfigManager.h"
#include "tests/game/data/CatalogueFixture.h"

using Halvex::Plink::GameConfig;
using Halvex::Plink::GameConfigManager;
using Halvex::Plink::LevelConfig;
using Halvex::Plink::RunningMode;
using Halvex::Plink::Utils;

namespace {

// A content folder of our own with a few good and bad templates.
class LevelTemplateLookup : public CatalogueTest::Catalogue {
protected:
    void SetUp() override {
        // The config used below comes from the base fixture, so its set-up has to run first.
        CatalogueTest::Catalogue::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-levels-XXXXXX").string();
        // The call replaces the X characters inside the buffer it is given, so the pattern must be
        // writable and is copied to dir only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::filesystem::create_directories(dir / "levels");
        // File numbers run one ahead of indices: level_1 is index 0 and level_5 is index 4. The
        // entries leave out the .json ending that the files carry.
        Write("levels/level_1.json", R"({"name": "Level_Intro", "components": []})");
        Write("levels/level_2.json", R"({"name": "Level_Broken", )");
        Write("levels/level_3.json", R"([1, 2, 3])");
        Write("levels/level_5.json", R"({"components": []})");
        Engine::Resources::SetRoot(dir);
        // Index 3 names a file that is not there; index 5 is an empty entry.
        config->SetConfig(GameConfig{}, LevelConfig({"levels/level_1", "levels/level_2", "levels/level_3",
                                                     "levels/level_4", "levels/level_5", ""}));
    }
    void TearDown() override {
        CatalogueTest::Catalogue::TearDown();
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(dir, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // lookup reads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir / path) << text; }

    std::filesystem::path dir;
};

TEST_F(LevelTemplateLookup, GivesTheParsedTemplateAndItsName) {
    const auto level = Utils::LoadLevelTemplate(0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->at("name"), "Level_Intro");
    EXPECT_EQ(Utils::GetLevelTemplateName(0), "Level_Intro");
    EXPECT_EQ(Utils::LoadLevelTemplate(0), level);  // read once, then shared
}

TEST_F(LevelTemplateLookup, EveryMissingOrUnreadableLevelIsNoneNeverAFailure) {
    // -1 and the catalogue length, a malformed file, a non-object, a missing
    // file, an empty entry.
    for (int index : {-1, 6, 1, 2, 3, 5, 1000}) {
        // Adds the index to a failure message, since all rounds of the loop share the same two
        // checks.
        SCOPED_TRACE(index);
        EXPECT_EQ(Utils::LoadLevelTemplate(index), nullptr);
        EXPECT_EQ(Utils::GetLevelTemplateName(index), std::nullopt);
    }
    // A template without a name is a level whose name is unknown.
    EXPECT_NE(Utils::LoadLevelTemplate(4), nullptr);
    // Index 4 is level_5.json, a valid object that lacks the name member.
    EXPECT_EQ(Utils::GetLevelTemplateName(4), std::nullopt);
}

TEST_F(LevelTemplateLookup, WithoutAConfigurationManagerThereAreNoLevels) {
    // Index 0 is a good template in this folder, so none can only come from the missing manager.
    Engine::GameObject::Destroy(&config->gameObject());
    world->TickFrames(1);
    EXPECT_EQ(Utils::LoadLevelTemplate(0), nullptr);
    EXPECT_EQ(Utils::GetLevelTemplateName(0), std::nullopt);
}

TEST_F(LevelTemplateLookup, AFailingSourceGivesNone) {
    // The exception must end inside LoadLevelTemplate and reach the caller as nullptr.
    Utils::SetLevelTemplateSource([](int) -> Halvex::Plink::LevelTemplate { throw std::runtime_error("boom"); });
    EXPECT_EQ(Utils::LoadLevelTemplate(0), nullptr);
    Utils::SetLevelTemplateSource(nullptr);
    // Clearing the source still gives none for index 0, although its file is present and readable.
    EXPECT_EQ(Utils::LoadLevelTemplate(0), nullptr);
}

class GameConfigText : public CatalogueTest::Catalogue {};

TEST_F(GameConfigText, TheShippedConfigurationReadsCleanAndNumbersEveryLevel) {
    EXPECT_EQ(config->GameConfig().runningMode, RunningMode::Production);
    EXPECT_EQ(config->GameConfig().levelCount, 40);
    EXPECT_FLOAT_EQ(config->GameConfig().MinDistanceForMoving, 1.5f);
    EXPECT_EQ(config->LevelConfig().Entries(), LevelConfig::Numbered(40).Entries());
    const auto text = Engine::Resources::LoadText("config");
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(config->LoadConfigText(*text));
}

TEST_F(GameConfigText, BadMembersKeepTheirDefaultsAndGoodOnesApply) {
    // The flag is false because some members were rejected, yet runningMode 1 still applies as
    // StageBuilding. The count -3 and the text "far" leave 40 and 1.5 in place. The entries 7 and
    // null become empty strings instead of being dropped, so later entries would keep their index.
    EXPECT_FALSE(config->LoadConfigText(
        R"({"GameConfig": {"runningMode": 1, "levelCount": -3, "MinDistanceForMoving": "far"},
            "LevelConfig": {"levelObjects": ["levels/a", 7, null]}})"));
    EXPECT_EQ(config->GameConfig().runningMode, RunningMode::StageBuilding);
    EXPECT_EQ(config->GameConfig().levelCount, 40);
    EXPECT_FLOAT_EQ(config->GameConfig().MinDistanceForMoving, 1.5f);
    EXPECT_EQ(config->LevelConfig().Entries(), (std::vector<std::string>{"levels/a", "", ""}));
}

TEST_F(GameConfigText, TextThatIsNotAnObjectGivesTheDefaults) {
    // Empty text, an array and a cut-off object are all refused, and the defaults of 40 levels
    // come back.
    for (const char* text : {"", "[1]", "{\"GameConfig\": "}) {
        EXPECT_FALSE(config->LoadConfigText(text));
        EXPECT_EQ(config->GameConfig().levelCount, 40);
        EXPECT_EQ(config->LevelConfig().Length(), 40);
    }
    // A missing LevelConfig is no error: the entries are then numbered from the level count, here
    // three of them.
    EXPECT_TRUE(config->LoadConfigText(R"({"GameConfig": {"levelCount": 3}})"));
    EXPECT_EQ(config->LevelConfig().Entries(), LevelConfig::Numbered(3).Entries());
}

}  // namespace
