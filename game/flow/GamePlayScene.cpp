#include "game/flow/GamePlayScene.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/ads/RewardedManager.h"
#include "game/audio/SoundController.h"
#include "game/data/GameData.h"
#include "game/data/LevelManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/ReviewClient.h"
#include "game/level/BezierSpline.h"
#include "game/level/HintController.h"
#include "game/level/LevelCommonController.h"
#include "game/level/LevelComponents.h"
#include "game/level/Line.h"
#include "game/level/PoolLine.h"
#include "game/ui/HeaderScreen.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;

constexpr Engine::Color kGround{0.80f, 0.89f, 0.65f, 1.0f};

template <class T>
T* AddOn(const char* name, Engine::Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<T>();
}

Engine::Camera* MakeCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<Engine::Camera>();
    // Loading worked out the size for this screen; the lobby applies it too.
    camera->orthographicSize =
        GameData::MainCameraOthorSize > 0.0f ? GameData::MainCameraOthorSize : GamePlayScene::BaseOrthographicSize;
    camera->backgroundColor = kGround;
    return camera;
}

GameObject* MakeLineTemplate(Engine::Transform* parent) {
    GameObject* object = GameObject::Create("LineTemplate", parent);
    object->SetActive(false);
    auto* renderer = object->AddComponent<Engine::LineRenderer>();
    renderer->startWidth = renderer->endWidth = GamePlayScene::LineWidth;
    renderer->numCapVertices = renderer->numCornerVertices = 4;
    object->AddComponent<Line>()->lr = renderer;
    return object;
}

void MakeFlow(GamePlayScene::Parts& parts) {
    GameObject* flowObject = GameObject::Create("GamePlayController");
    GamePlayController* flow = flowObject->AddComponent<GamePlayController>();
    GameObject* splineTemplate = GameObject::Create("SplineTemplate", &flowObject->transform());
    splineTemplate->SetActive(false);
    splineTemplate->AddComponent<BezierSpline>();
    PoolLine* pool = AddOn<PoolLine>("PoolLine", &flowObject->transform());
    pool->templateObject = MakeLineTemplate(&flowObject->transform());
    pool->size = GamePlayScene::PooledLines;
    flow->poolLine = pool;
    flow->splineTemplate = splineTemplate;
    parts.flow = flow;
    parts.poolLine = pool;

    LevelCommonController* common = AddOn<LevelCommonController>("LevelCommon");
    GameObject* fx = GameObject::Create("FxFail", &common->transform());
    auto* fxSkeleton = fx->AddComponent<Engine::SkeletonAnimation>();
    fxSkeleton->skeletonName = "fail_effect";
    fxSkeleton->sortingOrder = 30;  // over the level
    common->failFxSkeleton = fxSkeleton;
    parts.levelCommon = common;

    parts.levelParent = GameObject::Create("LevelParent");
    flow->transParentLevel = parts.levelParent;
}

}  // namespace

void GamePlayScene::AddScreen(ScreenBuilder builder) {
    if (builder) screens.push_back(std::move(builder));
}

void GamePlayScene::ClearScreens() { screens.clear(); }

GamePlayScene::Parts GamePlayScene::BuildCore(Engine::Scene& scene) {
    RegisterLevelComponents();  // level templates name them
    Parts parts;
    parts.scene = &scene;
    parts.camera = MakeCamera();
    GameObject* managerObject = GameObject::Create("GameManager");
    parts.gameManager = managerObject->AddComponent<GameManager>();
    managerObject->AddComponent<ReviewClient>();
    parts.levelManager = AddOn<LevelManager>("LevelManager");
    parts.sound = AddOn<SoundController>("SoundController");
    parts.hints = AddOn<HintController>("HintController");
    MakeFlow(parts);
    AddOn<Ads::RewardedManager>("RewardedManager");
    parts.wallet = HeaderScreen::Build();  // says on stderr why when it cannot
    return parts;
}

bool GamePlayScene::Build(Engine::Scene& scene) {
    Parts parts = BuildCore(scene);
    for (const ScreenBuilder& screen : screens) screen(parts);
    return true;
}

}  // namespace Halvex::Plink
