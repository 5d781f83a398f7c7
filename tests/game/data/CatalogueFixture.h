/*
 * Sets up tests of the level catalogue: each starts with reset GameData, a new world and a
 * GameConfigManager living in it. A test can then choose the level count and store a level record
 * before it calls CreateManager, so that the manager finds both in place when it becomes active.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/core/Keys.h"
#include "game/data/GameConfigManager.h"
#include "game/data/GameData.h"
#include "game/data/LevelManager.h"

namespace CatalogueTest {

// A world with a memory store, the shipped configuration and, on request, a
// level manager over a stored level record.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        Halvex::Plink::GameData::Reset();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        world = std::make_unique<Engine::World>();
        config = Engine::GameObject::Create("GameConfigManager")->AddComponent<Halvex::Plink::GameConfigManager>();
    }
    void TearDown() override {
        // Objects go while GameData still holds the state of the test; the reset comes after them.
        world.reset();
        Halvex::Plink::GameData::Reset();
    }

    void UseLevelCount(int count) {
        Halvex::Plink::GameConfig game;
        game.levelCount = count;
        config->SetConfig(game, Halvex::Plink::LevelConfig::Numbered(count));
    }
    // Stores `record` as the level record and loads it as the game manager would.
    void StoreLevelRecord(const std::string& record, int levelCount = 40) {
        Halvex::Plink::GameData::Store().SetString(Halvex::Plink::Keys::LevelDataKey, record);
        Halvex::Plink::GameData::LoadLevelData(levelCount);
    }
    Halvex::Plink::LevelManager* CreateManager(bool unlockAll = false) {
        Engine::GameObject* object = Engine::GameObject::Create("LevelManager");
        // The object stays inactive while the component is added and its flag is set. Activation
        // comes last, so unlockAllLevelForTest already has its value when the manager becomes
        // active.
        object->SetActive(false);
        auto* manager = object->AddComponent<Halvex::Plink::LevelManager>();
        manager->unlockAllLevelForTest = unlockAll;
        object->SetActive(true);
        return manager;
    }
    std::string StoredRecord() const {
        return Halvex::Plink::GameData::Store().GetString(Halvex::Plink::Keys::LevelDataKey);
    }

    std::unique_ptr<Engine::World> world;
    // Filled by SetUp from AddComponent and not owned by the fixture.
    Halvex::Plink::GameConfigManager* config = nullptr;
};

}  // namespace CatalogueTest
