#include "app/GameLaunch.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "app/ScriptHooks.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/data/DataComponents.h"
#include "game/data/GameData.h"
#include "game/level/HintController.h"
#include "game/level/LevelChecker.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelSession.h"
#include "game/ui/GameUiComponents.h"

#ifndef WHISKERBY_CONTENT_DIR
#define WHISKERBY_CONTENT_DIR "content"
#endif

namespace App {

namespace {
// The level a --level run plays; it lives as long as the run.
std::unique_ptr<Halvex::Plink::LevelSession> gSession;

std::string ContentRoot() {
    const char* fromEnvironment = std::getenv("WHISKERBY_CONTENT");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : WHISKERBY_CONTENT_DIR;
}
}  // namespace

void GameLaunch::Prepare() {
    Engine::RegisterUiComponents();
    Halvex::Plink::RegisterLevelComponents();
    Halvex::Plink::RegisterDataComponents();
    Halvex::Plink::RegisterGameUiComponents();
    Engine::Resources::SetRoot(ContentRoot());
}

void GameLaunch::UseLevel(int levelNumber) {
    auto& hooks = ScriptHooks::instance();
    hooks.setUpScene = [levelNumber](const LaunchOptions&, std::string& error) {
        gSession = std::make_unique<Halvex::Plink::LevelSession>();
        return gSession->StartLevel(levelNumber - 1, &error);
    };
    hooks.solve = [](std::string& error) -> std::optional<std::vector<std::vector<Engine::Vec2>>> {
        auto* hints = gSession ? gSession->hints() : nullptr;
        if (!hints || !gSession->level()) return (error = "no level is being played", std::nullopt);
        const std::string name = Halvex::Plink::LevelSession::LevelTemplateName(gSession->levelIndex());
        const Halvex::Plink::HintLevel* hint = hints->hintData.Find(name);
        if (!hint) return (error = "level " + name + " has no hint", std::nullopt);
        Halvex::Plink::LevelChecker::DrawHint(Engine::World::Current(), *gSession, *hint);
        return std::vector<std::vector<Engine::Vec2>>{};  // drawn already
    };
}

int GameLaunch::CheckLevels() {
    // Checking must not touch the player's save.
    auto store = Engine::KeyValueStore::InMemory();
    Halvex::Plink::GameData::UseStore(store);
    int passed = 0;
    int failed = 0;
    for (const auto& result : Halvex::Plink::LevelChecker::CheckLevels()) {
        std::printf("%s\n", Halvex::Plink::LevelChecker::Describe(result).c_str());
        (result.won ? passed : failed) += 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    Halvex::Plink::GameData::Reset();
    return failed == 0 && passed > 0 ? ExitCode::kOk : ExitCode::kFailed;
}

}  // namespace App
