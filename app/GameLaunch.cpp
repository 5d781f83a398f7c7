/*
 * Turns each way of starting the program into a run of the game. Prepare comes first, because it
 * finds the content folder and registers the component types that templates name. UseGame and
 * UseLevel start nothing themselves: they store two ScriptHooks callbacks, setUpScene to build the
 * opening scene and solve to hand out hint trails. CheckLevels, SolveLevel and WriteLevelSheet are
 * complete jobs that use a key-value store in memory and return an exit code. A level run keeps
 * its session in gSession, which both of its callbacks share.
 */
#include "app/GameLaunch.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ContentPlaces.h"
#include "app/ExitCode.h"
#include "app/LevelSheetWriter.h"
#include "app/ScriptHooks.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Resources.h"
#include "engine/ui/UiComponents.h"
#include "game/data/DataComponents.h"
#include "game/data/GameData.h"
#include "game/flow/AppManager.h"
#include "game/flow/FlowComponents.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/MenuScreen.h"
#include "game/flow/GameScenes.h"
#include "game/core/Const.h"
#include "game/core/Utils.h"
#include "game/level/HintComponents.h"
#include "game/level/HintController.h"
#include "game/flow/LevelChecker.h"
#include "game/flow/LevelSolver.h"
#include "game/level/HintFile.h"
#include "game/level/LevelComponents.h"
#include "game/notifications/NotificationGateway.h"
#include "game/flow/LevelSession.h"
#include "game/ui/GameUiComponents.h"
#include "sdk/StandInServices.h"

namespace App {

namespace {
// The level a --level run plays; it lives as long as the run.
std::unique_ptr<Halvex::Plink::LevelSession> gSession;

// Layers the game's templates draw on, back to front (an existing one keeps its place).
void AddSortingLayers() { Engine::World::Current().System<Engine::RenderSystem>().sortingLayers().Add("Popup"); }

using Trails = std::vector<std::vector<Engine::Vec2>>;

// The hint data the game reads (HintController's path), edited by --write-hint.
constexpr std::string_view kHintDataResource = "Json/hintdata";

// A level's hint trails as world polylines, which the script runner draws
// with the finger.
std::optional<Trails> HintTrails(const Halvex::Plink::HintController* hints, bool playing, int levelIndex,
                                 std::string& error) {
    using namespace Halvex::Plink;
    // This test comes before the name is built, because callers pass -1 as the index when nothing
    // is being played. Both failures return no value and put their own reason in `error`.
    if (!hints || !playing) return (error = "no level is being played", std::nullopt);
    const std::string name = LevelSession::LevelTemplateName(levelIndex);
    const HintLevel* hint = hints->hintData.Find(name);
    if (!hint) return (error = "level " + name + " has no hint", std::nullopt);
    Trails trails;
    for (const HintItem& item : hint->ListItems) {
        std::vector<Engine::Vec2> trail;
        for (const auto& position : item.ListPos) trail.push_back(position.pos);
        // An item without positions gives no trail, so the finger never gets an empty line to
        // draw. Items of 3, 0 and 2 points become two trails, in list order.
        if (!trail.empty()) trails.push_back(std::move(trail));
    }
    return trails;
}

// The flow's current level, in the game.
std::optional<Trails> HintTrailsOfCurrentLevel(std::string& error) {
    using namespace Halvex::Plink;
    // The flow is asked on every call, so once the player moves on, the same hook gives the new
    // level's trails.
    const GamePlayController* flow = GamePlayController::instance.Get();
    return HintTrails(HintController::instance.Get(), flow && flow->CurrentLevel(), flow ? flow->CurrentLevelId() : -1,
                      error);
}
}  // namespace

bool GameLaunch::Prepare(std::string& error) {
    const std::optional<std::filesystem::path> content = ContentPlaces::Find(error);
    // Leaving here means that nothing has been registered and the resource root is unchanged.
    if (!content) return false;
    Engine::RegisterUiComponents();
    Halvex::Plink::RegisterLevelComponents();
    Halvex::Plink::RegisterHintComponents();
    Halvex::Plink::RegisterDataComponents();
    Halvex::Plink::RegisterGameUiComponents();
    Halvex::Plink::RegisterFlowComponents();
    Engine::Resources::SetRoot(*content);
    return true;
}

void GameLaunch::UseGame() {
    auto& hooks = ScriptHooks::instance();
    // The callback runs when the run builds its scene, with the options passed to it then. The
    // switches are set before the loading scene is requested, so they are in place when that
    // scene's objects start.
    hooks.setUpScene = [](const LaunchOptions& options, std::string& error) {
        // This only switches the flag on; without the option it keeps the value it has.
        // keepEngineLog below is assigned either way.
        if (options.testApp) Halvex::Plink::AppManager::testAppFromCommandLine = true;
        // The app manager switches the engine's log off at start unless asked not to.
        Halvex::Plink::AppManager::keepEngineLog = options.log;
        // Zero or less means that no delay was asked for, and the gateway keeps its own value.
        if (options.notifyIn > 0.0) Halvex::Plink::NotificationGateway::notifyInSeconds = options.notifyIn;
        // A run nobody watches puts no pop-ups on the desktop.
        Sdk::StandInServices::Get().notifications.ShowDesktopPopups(!options.headless);
        AddSortingLayers();
        if (!Halvex::Plink::CheckGameScreens(error)) return false;
        // The lobby, the popups, the results and the levels list, bound together.
        Halvex::Plink::GamePlayScene::ClearScreens();
        // The list was cleared just before, so setting up twice does not add the menu twice.
        Halvex::Plink::GamePlayScene::AddScreen(&Halvex::Plink::MenuScreen::AddToScene);
        Engine::SceneManager& scenes = Engine::World::Current().scenes();
        Halvex::Plink::RegisterGameScenes(scenes);
        // The scenes must be registered before this call, which looks the loading scene up by
        // name.
        if (!scenes.LoadSceneAsync(Halvex::Plink::Const::SceneLoading)) {
            error = "the loading scene is not registered";
            return false;
        }
        return true;
    };
    hooks.solve = HintTrailsOfCurrentLevel;
}

void GameLaunch::UseLevel(int levelNumber, bool editor) {
    // Set at once and not in the callback, so it already holds when the level is built. The value
    // is passed on either way, so a plain level run also clears it.
    Halvex::Plink::Utils::SetEditor(editor);
    auto& hooks = ScriptHooks::instance();
    // The number is captured by value because the callback outlives this call. Numbers start at 1
    // and session indices at 0, so level 5 starts index 4.
    hooks.setUpScene = [levelNumber](const LaunchOptions&, std::string& error) {
        AddSortingLayers();
        gSession = std::make_unique<Halvex::Plink::LevelSession>();
        return gSession->StartLevel(levelNumber - 1, &error);
    };
    // gSession is read when the script asks, not when the hook is stored. Before a session exists
    // the arguments become null, false and -1, and HintTrails answers that no level is being
    // played.
    hooks.solve = [](std::string& error) {
        return HintTrails(gSession ? gSession->hints() : nullptr, gSession && gSession->level(),
                          gSession ? gSession->levelIndex() : -1, error);
    };
}

int GameLaunch::CheckLevels() {
    // Checking must not touch the player's save.
    auto store = Engine::KeyValueStore::InMemory();
    // The store goes in before the first level is played, and Reset follows only after the last.
    Halvex::Plink::GameData::UseStore(store);
    int passed = 0;
    int failed = 0;
    for (const auto& result : Halvex::Plink::LevelChecker::CheckLevels()) {
        std::printf("%s\n", Halvex::Plink::LevelChecker::Describe(result).c_str());
        (result.won ? passed : failed) += 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    Halvex::Plink::GameData::Reset();
    // No results at all count as a failure, so a content folder without levels cannot pass: 0
    // passed and 0 failed gives kFailed.
    return failed == 0 && passed > 0 ? ExitCode::kOk : ExitCode::kFailed;
}

int GameLaunch::SolveLevel(int levelNumber, bool writeHint) {
    using namespace Halvex::Plink;
    auto store = Engine::KeyValueStore::InMemory();
    GameData::UseStore(store);
    const LevelSolveResult result = LevelSolver::Solve(levelNumber - 1);
    // The result is a local value, so the store can be dropped before the result is printed or
    // saved.
    GameData::Reset();
    std::printf("%s\n", LevelSolver::Describe(result).c_str());
    // An unsolved level leaves here, before any writing, so a failed search cannot replace an
    // existing hint.
    if (!result.solved) return ExitCode::kFailed;
    if (!writeHint) return ExitCode::kOk;
    const auto file = Engine::Resources::FileFor(kHintDataResource);
    // Filled in ahead for the case without a file; otherwise SaveLevel supplies the reason. The
    // test of `file` comes first below, so an empty optional is not dereferenced.
    std::string error = file ? std::string() : "no content folder for the hint file";
    if (file && HintFile::SaveLevel(*file, result.lines, &error)) {
        std::printf("hint of %s written to %s\n", result.levelName.c_str(), file->string().c_str());
        return ExitCode::kOk;
    }
    std::fprintf(stderr, "whiskerby: the hint was not written: %s\n", error.c_str());
    return ExitCode::kFailed;
}

int GameLaunch::WriteLevelSheet(const std::string& file) {
    auto store = Engine::KeyValueStore::InMemory();
    Halvex::Plink::GameData::UseStore(store);
    std::string error;
    const bool written = LevelSheetWriter::Write(file, error);
    // Reset comes before both returns, so success and failure leave GameData in the same state.
    Halvex::Plink::GameData::Reset();
    if (written) return ExitCode::kOk;
    std::fprintf(stderr, "whiskerby: the level sheet was not written: %s\n", error.c_str());
    return ExitCode::kFailed;
}

}  // namespace App
