#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Trace.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Resources.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/AdManagerFactory.h"
#include "game/core/Const.h"
#include "game/data/GameConfigManager.h"
#include "game/data/GameData.h"
#include "game/data/LevelManager.h"
#include "game/flow/AppManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/GameScenes.h"
#include "game/flow/MenuScreen.h"
#include "game/level/LevelController.h"

namespace FlowTest {

using Json = nlohmann::ordered_json;

// A whole game run in a world of its own, from the loading scene on, with the
// shipped screens, over a save store that outlives the run (so a second run
// sees the first one's saves). Online, with no ad network, unless a test says
// otherwise.
class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        Engine::Trace::OpenInMemory();
        Engine::Trace::Clear();
        Engine::Reachability::Force(true);
        Halvex::Ads::AdManagerFactory::SetAdManager(nullptr);
        Halvex::Plink::GamePlayScene::ClearScreens();
        Halvex::Plink::GamePlayScene::AddScreen(&Halvex::Plink::MenuScreen::AddToScene);
        store = std::make_unique<Engine::KeyValueStore>(std::filesystem::path(Engine::KeyValueStore::kMemory));
    }
    void TearDown() override {
        world.reset();
        Halvex::Plink::GamePlayScene::ClearScreens();
        Halvex::Plink::GameData::Reset();
        store.reset();
        Halvex::Plink::AppManager::testAppFromCommandLine.reset();
        Halvex::Plink::GamePlayController::remoteIntSource = nullptr;
        Halvex::Ads::AdManagerFactory::SetAdManager(nullptr);
        Engine::Reachability::Reset();
        Engine::Trace::Close();
        Engine::Trace::Clear();
    }

    // A new run over the same store: the loading scene is built at the end of
    // the first frame. `levelCount` > 0 cuts the catalogue to that many levels.
    void StartRun(int levelCount = 0) {
        world.reset();
        Halvex::Plink::GameData::Reset();
        Halvex::Plink::GameData::UseStore(*store);
        world = std::make_unique<Engine::World>();
        Halvex::Plink::RegisterGameScenes(world->scenes());
        ASSERT_TRUE(world->scenes().LoadSceneAsync(Halvex::Plink::Const::SceneLoading));
        world->TickFrames(1);
        if (levelCount > 0) {
            Halvex::Plink::GameConfig game;
            game.levelCount = levelCount;
            ASSERT_TRUE(Halvex::Plink::GameConfigManager::Instance);
            Halvex::Plink::GameConfigManager::Instance->SetConfig(game,
                                                                  Halvex::Plink::LevelConfig::Numbered(levelCount));
        }
    }

    // Ticks 1/60 s frames until `done` holds; false after `maxSeconds`.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 30.0) {
        const double end = world->time().time + maxSeconds;
        while (!done()) {
            if (world->time().time > end) return false;
            world->TickFrames(1);
        }
        return true;
    }
    void RunSeconds(double seconds) { world->TickSeconds(seconds); }
    double Now() const { return world->time().time; }

    // From the start of a run to the first level playing (a new player's lobby starts it).
    void RunToFirstLevel(int levelCount = 0) {
        StartRun(levelCount);
        ASSERT_TRUE(RunUntil([this] { return Flow() && Flow()->CurrentLevel() && Halvex::Plink::GameData::IsPlaying; }))
            << "no level started";
        world->TickFrames(1);  // the level's first frame
    }

    static Halvex::Plink::GamePlayController* Flow() { return Halvex::Plink::GamePlayController::instance.Get(); }
    static Halvex::Plink::LevelData& Record() { return Halvex::Plink::GameData::levelData; }

    Engine::GameObject* Find(const std::string& name) const {
        for (Engine::Scene* scene : world->scenes().LoadedScenes()) {
            if (Engine::GameObject* object = scene->Find(name)) return object;
        }
        return nullptr;
    }
    // Times the popup object `popupName` opened ("popup" trace entries).
    static int Opened(const std::string& popupName) {
        int count = 0;
        for (const Json& entry : Engine::Trace::Entries()) {
            count += entry.value("kind", "") == "popup" && entry.value("name", "") == popupName &&
                     entry.value("state", "") == "open";
        }
        return count;
    }
    bool IsOpen(const std::string& popupName) const {
        const Engine::GameObject* popup = Find(popupName);
        return popup && popup->activeInHierarchy();
    }
    // A finger's tap on the named object once it has popped in, then the
    // press animation; false when there was nothing to tap within `maxSeconds`.
    bool Tap(const std::string& name, double maxSeconds = 3.0) {
        const auto shown = [this, &name] {
            const Engine::GameObject* object = Find(name);
            return object && object->activeInHierarchy() && object->transform().localScale().x >= 1.0f;
        };
        if (!RunUntil(shown, maxSeconds)) return false;
        world->TickFrames(1);
        const bool tapped = world->System<Engine::EventSystem>().ClickByName(name) != nullptr;
        world->TickSeconds(0.12);
        return tapped;
    }
    // Takes the results' way on: the coins after a win, a restart after a loss.
    bool GoOnFromResults() {
        const bool won = Flow()->CurrentLevelStatus() == Halvex::Plink::GameStatus::Win;
        return Tap(won ? "transGetNormalCoinButton" : "buttonRestart");
    }
    // Counts the calls of one of the flow's links from now on, still passing them on.
    static std::shared_ptr<int> CountCalls(std::function<void()>& link) {
        auto calls = std::make_shared<int>(0);
        link = [calls, next = link] {
            ++*calls;
            if (next) next();
        };
        return calls;
    }

    // Attribution events named `event` in the trace so far.
    static std::vector<Json> Events(const std::string& event) {
        std::vector<Json> found;
        for (const Json& entry : Engine::Trace::Entries()) {
            if (entry.value("kind", "") == "attribution" && entry.value("event", "") == event) found.push_back(entry);
        }
        return found;
    }
    static int Count(const std::string& event) { return static_cast<int>(Events(event).size()); }

    // The level hands its win over as its controller does, 1 s after the cats are home.
    void Win() { Flow()->CheckConnectionBeforeWin(); }

    std::unique_ptr<Engine::KeyValueStore> store;
    std::unique_ptr<Engine::World> world;
};

}  // namespace FlowTest
