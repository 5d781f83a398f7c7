/*
 * Goes from the end of loading into a level without showing a lobby. Start catches the case where
 * loading is already over, and the StartGamePlayEvent listener the case where the event comes
 * later; hasFirstStarted lets the first of them through and drops the rest. ShowLobby runs as a
 * routine, so its waits do not block the frame.
 */
#include "game/flow/LobbyStandIn.h"

#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/core/Utils.h"
#include "game/data/GameData.h"
#include "game/data/LevelManager.h"
#include "game/flow/AppManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePlayController.h"

namespace Halvex::Plink {

std::pair<int, LevelTemplate> LobbyStandIn::LoadLastProcessingLevel() {
    int levelId = GameData::levelData.LastProcessing;
    LevelTemplate levelTemplate = Utils::LoadLevelTemplate(levelId);
    // The id changes along with the load, so the returned id names the level whose template comes
    // with it: with 12 missing it tries 11, then 0. If 0 has none either, the result is 0 with a
    // null template.
    if (!levelTemplate) levelTemplate = Utils::LoadLevelTemplate(--levelId);
    if (!levelTemplate) levelTemplate = Utils::LoadLevelTemplate(levelId = 0);
    return {levelId, std::move(levelTemplate)};
}

void LobbyStandIn::Start() {
    const AppManager* app = AppManager::Instance.Get();
    if (app && app->IsLoadingFinished()) StartGamePlay();
}

void LobbyStandIn::OnEnable() { Signals::Get<StartGamePlayEvent>().AddListener(this, &LobbyStandIn::StartGamePlay); }

void LobbyStandIn::OnDisable() {
    Signals::Get<StartGamePlayEvent>().RemoveListener(this, &LobbyStandIn::StartGamePlay);
}

void LobbyStandIn::StartGamePlay() {
    if (hasFirstStarted) return;
    hasFirstStarted = true;
    StartRoutine(ShowLobby());
}

Engine::Routine LobbyStandIn::ShowLobby() {
    co_await Engine::Wait{TimeWaitToShow};
    if (GameManager* manager = GameManager::Instance.Get()) manager->currentState = GameState::GamePlay;
    co_await Engine::Wait{TimeWaitToPlay};
    auto [levelId, levelTemplate] = LoadLastProcessingLevel();
    if (LevelManager* levels = LevelManager::instance.Get()) levels->UpdateCurrentLevel(levelId);
    // A missing template opens the coming-soon popup there.
    if (GamePlayController* flow = GamePlayController::instance.Get()) {
        flow->StartLevelWithTemplate(levelTemplate, levelId, true);
    }
}

}  // namespace Halvex::Plink
