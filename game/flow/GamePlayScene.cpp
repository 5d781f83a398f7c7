/*
 * Assembles the game scene in three steps: the core objects, then the registered screens, then the
 * link from the hint controller to its button. The core pointers travel in one Parts value, passed
 * by reference to each screen builder in turn. The list of builders is static, so it outlasts a
 * scene and applies to every later build until it is cleared.
 */
#include "game/flow/GamePlayScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ads/RewardedManager.h"
#include "game/data/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/GamePlayRig.h"
#include "game/flow/ReviewClient.h"
#include "game/level/HintController.h"
#include "game/ui/HeaderScreen.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;

template <class T>
T* AddOn(const char* name, Engine::Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<T>();
}

}  // namespace

void GamePlayScene::AddScreen(ScreenBuilder builder) {
    // An empty builder is dropped here, because calling an empty std::function in Build would
    // throw.
    if (builder) screens.push_back(std::move(builder));
}

void GamePlayScene::ClearScreens() { screens.clear(); }

GamePlayScene::Parts GamePlayScene::BuildCore(Engine::Scene& scene) {
    Parts parts;
    parts.scene = &scene;
    GameObject* managerObject = GameObject::Create("GameManager");
    parts.gameManager = managerObject->AddComponent<GameManager>();
    managerObject->AddComponent<ReviewClient>();
    parts.levelManager = AddOn<LevelManager>("LevelManager");
    const GamePlayRig rig = GamePlayRig::Build();
    parts.camera = rig.camera;
    parts.sound = rig.sound;
    parts.hints = rig.hints;
    parts.flow = rig.flow;
    parts.poolLine = rig.poolLine;
    parts.levelCommon = rig.levelCommon;
    parts.levelParent = rig.levelParent;
    // The rig makes the parent for levels but leaves this link to the scene, which sets it while
    // its objects are still asleep.
    rig.flow->transParentLevel = rig.levelParent;
    AddOn<Ads::RewardedManager>("RewardedManager");
    parts.wallet = HeaderScreen::Build();  // says on stderr why when it cannot
    return parts;
}

bool GamePlayScene::Build(Engine::Scene& scene) {
    Parts parts = BuildCore(scene);
    for (const ScreenBuilder& screen : screens) screen(parts);
    // Has to follow the screens, since one of them makes the button that is searched for by name.
    BindHintButton(parts);
    return true;
}

void GamePlayScene::BindHintButton(const Parts& parts) {
    GameObject* button = parts.scene ? parts.scene->Find(HintController::kHintButtonName) : nullptr;
    // Without the button, or without a hint controller, the scene is still complete and just has
    // no nudge.
    if (button && parts.hints) parts.hints->UseHintButton(*button);
}

}  // namespace Halvex::Plink
