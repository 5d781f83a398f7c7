#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "game/data/GameData.h"

namespace GameDataTest {

// GameData over a store file in a fresh folder. Reopened() looks at the file
// through a second connection while the first stays open, as a process
// killed now would leave it: it sees flushed writes only.
class GameDataFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-gamedata-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "save.db";
        store = std::make_unique<Engine::KeyValueStore>(file);
        ASSERT_TRUE(store->persistent());
        Halvex::Plink::GameData::Reset();
        Halvex::Plink::GameData::UseStore(*store);
    }
    void TearDown() override {
        Halvex::Plink::GameData::Reset();  // detach before the store goes
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::unique_ptr<Engine::KeyValueStore> Reopened() const { return std::make_unique<Engine::KeyValueStore>(file); }

    std::filesystem::path dir;
    std::filesystem::path file;
    std::unique_ptr<Engine::KeyValueStore> store;
};

}  // namespace GameDataTest
