/*
 * Reads the shipped content from its real directory and checks that it can be edited and saved
 * without unwanted changes. Templates are built, saved and built again; one cat is moved by
 * editing a single line of its level; and hints are written back unchanged. The fixture sets the
 * resource root and registers the component types before a tree is built, and all trees hang under
 * one inactive holder that belongs to the test's own world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/data/GameData.h"
#include "game/flow/GameScenes.h"
#include "game/level/HintData.h"
#include "game/level/HintFile.h"
#include "game/level/LevelComponents.h"

namespace {

using Engine::GameObject;
using Engine::Template;
using Json = nlohmann::ordered_json;

const std::filesystem::path kContent = WHISKERBY_CONTENT_DIR;

// Every template the game ships, as resource paths: levels, screens and the prefabs they use.
std::vector<std::string> ShippedTemplates() {
    std::vector<std::string> paths;
    // A missing folder makes the iterator throw, which fails the test instead of quietly leaving
    // those templates out.
    for (const char* folder : {"levels", "ui", "prefabs"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent / folder)) {
            if (entry.path().extension() != ".json") continue;
            // Turns a file path into the form LoadText takes: levels/level_2.json under the
            // content root becomes levels/level_2. generic_string keeps forward slashes on every
            // platform.
            paths.push_back(std::filesystem::relative(entry.path(), kContent).replace_extension().generic_string());
        }
    }
    return paths;
}

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        Halvex::Plink::GameData::Reset();
        Engine::Resources::SetRoot(kContent);
        Halvex::Plink::RegisterLevelComponents();
        Halvex::Plink::RegisterScreenParts();
        // Built under an inactive holder: the trees are read, not played.
        holder = GameObject::Create("Holder");
        holder->SetActive(false);
    }

    GameObject* Build(const Json& description, std::string& error) {
        return Template::Instantiate(description, &holder->transform(), &error);
    }
    // A missing file becomes a null value and malformed JSON a discarded one, because the parse
    // has exceptions turned off. Both go on to Build, and the caller checks the returned pointer.
    GameObject* Load(const std::string& path, std::string& error) {
        const auto text = Engine::Resources::LoadText(path);
        const Json description = text ? Json::parse(*text, nullptr, false) : Json();
        return Build(description, error);
    }

    Engine::World world;
    GameObject* holder = nullptr;
};

TEST_F(ShippedContent, EveryTemplateLoadsAndSavesBackToTheSameTree) {
    const std::vector<std::string> paths = ShippedTemplates();
    // Guards against a wrong content directory: with an empty list the loop below would pass
    // without checking anything.
    ASSERT_GE(paths.size(), 20u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string error;
        GameObject* built = Load(path, error);
        ASSERT_NE(built, nullptr) << error;
        const Json edited = Template::Save(*built);
        GameObject* again = Build(edited, error);
        ASSERT_NE(again, nullptr) << error;
        // The rebuilt tree is compared with the first in the expanded form, and then its default
        // save with the description it was built from. Together they show that loading and saving
        // again does not drift.
        EXPECT_EQ(Template::Save(*again, Template::SaveForm::Expanded), Template::Save(*built, Template::SaveForm::Expanded));
        EXPECT_EQ(Template::Save(*again), edited);
    }
}

TEST_F(ShippedContent, ACatMovesByEditingOneLineOfItsLevel) {
    const std::string text = *Engine::Resources::LoadText("levels/level_2");
    const std::string line = R"({"name": "CatOrange", "use": "prefabs/cat", "position": [-2.6, -5.5]})";
    // Matches the line character for character, so changing the spacing or the numbers in the
    // level means updating this string too.
    const size_t at = text.find(line);
    ASSERT_NE(at, std::string::npos) << "the cat stands on one line of its level";
    std::string edited = text;
    edited.replace(at, line.size(), R"({"name": "CatOrange", "use": "prefabs/cat", "position": [-1, -4]})");

    std::string error;
    GameObject* before = Build(Json::parse(text), error);
    GameObject* after = Build(Json::parse(edited), error);
    ASSERT_NE(after, nullptr) << error;
    // The level gives two numbers, and the third coordinate comes out as 0.
    EXPECT_EQ(after->transform().Find("CatOrange")->localPosition(), (Engine::Vec3{-1, -4, 0}));
    Json moved = Template::Save(*after, Template::SaveForm::Expanded);
    Json original = Template::Save(*before, Template::SaveForm::Expanded);
    // The cat's position is erased from both trees through references into them, so the comparison
    // that follows covers all that should have stayed equal.
    for (Json* tree : {&moved, &original}) {
        for (Json& child : (*tree)["children"]) {
            if (child["name"] == "CatOrange") child.erase("position");
        }
    }
    EXPECT_EQ(moved, original) << "nothing else changed";
}

TEST_F(ShippedContent, SavingAShippedHintUnchangedLeavesTheFileAsItWas) {
    const std::string text = *Engine::Resources::LoadText("hintdata");
    const auto data = Halvex::Plink::HintData::Parse(text);
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->ListHints.empty());
    for (const auto& level : data->ListHints) {
        std::string error;
        // Each level is written into the original text, not into the previous result, so a
        // mismatch points to that one level. The comparison covers the file's layout as well as
        // its values.
        const auto saved = Halvex::Plink::HintFile::WithLevel(text, level, &error);
        ASSERT_TRUE(saved) << error;
        EXPECT_EQ(*saved, text) << level.levelName;
    }
}

}  // namespace
