/*
 * Sets up the run's shared state in two steps. Awake settles which manager becomes Instance, keeps
 * its object across scene changes and fills the level data from the configured level count; Start
 * then loads the hints, looks up the review client and reports a first open. Start and OnDestroy
 * both test for Instance, so a duplicate neither repeats the start-up work nor clears the running
 * manager's entry.
 */
#include "game/flow/GameManager.h"

#include "engine/core/GameObject.h"
#include "game/audio/Vibration.h"
#include "game/data/GameConfig.h"
#include "game/data/GameConfigManager.h"
#include "game/data/GameData.h"
#include "game/flow/AppManager.h"
#include "game/flow/ReviewClient.h"
#include "game/level/HintController.h"
#include "game/services/GameAnalytics.h"

namespace Halvex::Plink {

bool GameManager::IsGamePlay() {
    const GameManager* manager = Instance.Get();
    return manager && manager->currentState == GameState::GamePlay;
}

void GameManager::Awake() {
    AppManager::RequestFrameRate(AppManager::TargetFrameRate);
    if (Instance && !IsInstance()) {
        Engine::GameObject::Destroy(&gameObject());
        // Without this return the duplicate would take over Instance and run LoadLevelData a
        // second time in the middle of a run.
        return;
    }
    Instance = this;
    Engine::GameObject::DontDestroyOnLoad(&gameObject());
    currentState = GameState::SessionStart;
    if (!gameConfigManager) gameConfigManager = GameConfigManager::Instance;
    const GameConfigManager* config = gameConfigManager.Get();
    GameData::LoadLevelData(config ? config->GameConfig().levelCount : GameConfig{}.levelCount);
    Vibration::Init();
}

void GameManager::Start() {
    if (!IsInstance()) return;
    if (HintController* hints = HintController::instance.Get()) hints->Load();
    reviewClient = gameObject().GetComponent<ReviewClient>();
    AppManager* app = AppManager::Instance.Get();
    if (app && app->IsFirstOpen()) {
        Analytics::GameAnalytics::SendLevelFirstWinToAttribution(-1);
        app->SetFirstOpen(false);
        // Saved at once: otherwise a run that ends before the next save of the
        // user record sends the first-start event again on the next start.
        GameData::SaveUserData();
    }
}

void GameManager::OnDestroy() {
    if (IsInstance()) Instance.Reset();
}

void GameManager::RequestInAppReview() {
    if (ReviewClient* client = reviewClient.Get()) client->StartRoutine(client->RequestReview());
}

}  // namespace Halvex::Plink
