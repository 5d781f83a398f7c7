#include "game/flow/StandInScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/data/GameData.h"
#include "game/data/LevelManager.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/LobbyStandIn.h"
#include "game/flow/Menu.h"
#include "game/flow/StandInPopup.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;
using Engine::Weak;

bool SceneHasMenu(const Engine::Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) {
        if (root->GetComponentInChildren<Menu>(true)) return true;
    }
    return false;
}

StandInPopup* MakePopup(Engine::Transform& parent, const char* name, float autoCloseSeconds) {
    GameObject* object = GameObject::Create(name, &parent);
    object->SetActive(false);  // a popup is open exactly while active
    auto* popup = object->AddComponent<StandInPopup>();
    popup->popupName = name;
    popup->autoCloseSeconds = autoCloseSeconds;
    return popup;
}

// The lobby's LoadTheFirstLevel: after the last level the game goes round to level 1.
void LoadTheFirstLevel(Weak<GamePlayController> flow) {
    if (!GameManager::IsGamePlay() || !flow) return;
    if (!flow->SelectLevel(0)) return;
    if (LevelManager* levels = LevelManager::instance.Get()) levels->UpdateCurrentLevel(0);
}

void BindResults(Engine::Transform& root, GamePlayController& flowController) {
    Weak<GamePlayController> flow = &flowController;
    Weak<StandInPopup> popup = MakePopup(root, "WinFailPopup", StandInScreens::TimeResultsShown);
    popup->onClosed = [flow] {
        if (!flow) return;
        if (flow->CurrentLevelStatus() == GameStatus::Win) {
            flow->ProcessNextLevel();
        } else {
            flow->ReloadCurrentLevel();
        }
    };
    flowController.menuGame.onShowPopupWinLose = [flow, popup] {
        if (popup) popup->OnOpen();
        if (flow) flow->RemoveLevel();
    };
}

void BindPopups(Engine::Transform& root, GamePlayController& flowController) {
    FlowLinks& links = flowController.menuGame;
    Weak<GamePlayController> flow = &flowController;
    if (!links.onShowPopupWinLose) BindResults(root, flowController);
    if (!links.openComingSoonPopup) {
        Weak<StandInPopup> popup = MakePopup(root, "ComingSoonPopup", StandInScreens::TimeComingSoonShown);
        popup->onClosed = [flow] { LoadTheFirstLevel(flow); };
        links.openComingSoonPopup = [popup] {
            if (popup) popup->OnOpen();
        };
    }
    if (!links.openNoConnectionPopup) {
        Weak<StandInPopup> popup = MakePopup(root, "NoConnectionPopup", 0.0f);
        popup->watchConnection = true;
        links.openNoConnectionPopup = [popup] {
            if (popup) popup->OnOpen();
        };
    }
    if (!links.onShowPopupNoAds) {
        Weak<StandInPopup> popup = MakePopup(root, "NoAdsPopup", StandInScreens::TimeNoAdsShown);
        links.onShowPopupNoAds = [popup] {
            if (popup) popup->OnOpen();
        };
    }
}

}  // namespace

void StandInScreens::Build(GamePlayScene::Parts& parts) {
    if (!parts.flow || !parts.scene) return;
    const bool needsMenu = !SceneHasMenu(*parts.scene);
    FlowLinks& links = parts.flow->menuGame;
    GameObject* root = GameObject::Create("StandInScreens");
    if (needsMenu) GameObject::Create("Menu", &root->transform())->AddComponent<Menu>();
    if (!links.onShowGame) {
        GameObject::Create("Lobby", &root->transform())->AddComponent<LobbyStandIn>();
        links.onShowGame = [] { GameData::DoPlaying(); };  // as the lobby does once no suggestion interrupts
    }
    BindPopups(root->transform(), *parts.flow);
}

}  // namespace Halvex::Plink
