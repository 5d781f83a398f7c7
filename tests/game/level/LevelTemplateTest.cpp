/*
 * Round-trips level templates through build and save, and checks the error text for templates that
 * cannot become a level. The fixture resets the game data, sets the resource root and registers
 * the level components before each test, because templates name their component types as text and
 * those names must be known before anything is built. Each test has a world of its own, made
 * before SetUp runs.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Resources.h"
#include "game/data/GameData.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelController.h"
#include "game/flow/LevelSession.h"

namespace {

using Halvex::Plink::LevelSession;

class LevelTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        Halvex::Plink::GameData::Reset();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        Halvex::Plink::RegisterLevelComponents();
    }
    Engine::World world;
};

TEST_F(LevelTemplates, EveryShippedLevelSavesBackToTheTreeItWasBuiltFrom) {
    for (int i = 0; i < 10; ++i) {
        const auto text = Engine::Resources::LoadText(LevelSession::LevelResourcePath(i));
        ASSERT_TRUE(text) << i;
        std::string error;
        Engine::GameObject* level = Engine::Template::InstantiateText(*text, nullptr, &error);
        ASSERT_NE(level, nullptr) << error;
        const auto saved = Engine::Template::Save(*level);
        Engine::GameObject* again = Engine::Template::Instantiate(saved, nullptr, &error);
        ASSERT_NE(again, nullptr) << error;
        // Both sides come out of Save: one tree from the level built from the file's text, one
        // from the level rebuilt out of that tree. A value that Save writes but Instantiate loses
        // shows up as a difference.
        EXPECT_EQ(Engine::Template::Save(*again), saved) << i;
        // The houses' pictures come back as the same shapes.
        auto* house = level->transform().Find("HouseOrange");
        ASSERT_NE(house, nullptr);
        const auto* sprite = house->gameObject().GetComponent<Engine::SpriteRenderer>()->sprite.get();
        ASSERT_NE(sprite, nullptr);
        EXPECT_GE(sprite->shapes().size(), 4u);
        Engine::GameObject::Destroy(level);
        Engine::GameObject::Destroy(again);
        // The tick lets the world deal with the two destroyed levels before the next pair is
        // built.
        world.TickFrames(1);
    }
}

TEST_F(LevelTemplates, ABadTemplateGivesAClearErrorAndNoLevel) {
    LevelSession session;
    struct Case {
        const char* text;
        // Only a part of the message: it is searched for, so the words around it may change.
        const char* says;
    };
    // The cases fail at different steps: parsing, component lookup, the controller check,
    // references by object name, sprite shapes, sprite names and named values. The last one has no
    // LevelController either, yet the bad name is what must be reported.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"({"name": "x", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        {R"({"name": "x"})", "no LevelController"},
        {R"({"name": "x", "components": [{"type": "LevelController", "itemCats": ["Missing"]}]})", "no object named \"Missing\""},
        {R"({"name": "x", "components": [{"type": "LevelController"}], "children": [{"name": "h",
            "components": [{"type": "SpriteRenderer", "sprite": {"shapes": [{"triangle": [0, 0]}]}}]}]})",
         "a shape needs rect"},
        {R"({"name": "x", "components": [{"type": "LevelController"}], "children": [{"name": "h",
            "components": [{"type": "SpriteRenderer", "sprite": "no-such-sprite"}]}]})",
         "no sprite named"},
        {R"({"name": "x", "components": [{"type": "ItemCat", "catType": "orange"}]})",
         "unknown name \"orange\", expected one of Orange, Green, Purple"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(session.StartLevelFromText(c.text, 0, &error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // The session is shared by the cases, so a level left behind by a failed start would be
        // seen here.
        EXPECT_EQ(session.level(), nullptr);
    }
    std::string error;
    // Indexes count from 0 and template names from 1, so index 4242 is reported as level_4243.
    EXPECT_FALSE(session.StartLevel(4242, &error));
    EXPECT_NE(error.find("no level template \"levels/level_4243\""), std::string::npos) << error;
    world.TickFrames(1);
}

}  // namespace
