/*
 * Builds the objects a level is played with and wires them together, handing back plain pointers
 * to them. The camera, sound and hint controllers come first, then the skin controller, the flow
 * with its line pool and templates, the shared fail effect and the parent for levels. Parts that
 * need fields before they start are created inactive, filled in, then switched on. Links between
 * screens, skins and flow are small functions that look up the live instance when called, so the
 * order in which those objects appear doesn't matter and a missing one is skipped.
 */
#include "game/flow/GamePlayRig.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/ads/AAdManager.h"
#include "game/ads/AdManagerFactory.h"
#include "game/audio/SoundController.h"
#include "game/data/GameData.h"
#include "game/flow/AppManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/Menu.h"
#include "game/level/BezierSpline.h"
#include "game/level/GamePlayConstants.h"
#include "game/level/HintController.h"
#include "game/level/LevelCommonController.h"
#include "game/level/LevelComponents.h"
#include "game/level/Line.h"
#include "game/level/PoolLine.h"
#include "game/skins/SkinController.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;

constexpr Engine::Color kGround{0.80f, 0.89f, 0.65f, 1.0f};

// Built inactive, to be filled in before it wakes.
template <class T>
T* AddInactive(const char* name, Engine::Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    // Switched off before the component is added, so it can't start on unset fields; the caller
    // has to activate the object once they are filled in.
    object->SetActive(false);
    return object->AddComponent<T>();
}

// The camera looks at the z = 0 plane from z = -10. Its size comes from GameData when a positive
// one is recorded there, and otherwise this function records one itself.
Engine::Camera* MakeCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->backgroundColor = kGround;
    // Loading works the size out for this screen; without it (level tools,
    // tests) the base size, recorded as Loading would.
    if (GameData::MainCameraOthorSize > 0.0f) {
        camera->orthographicSize = GameData::MainCameraOthorSize;
        return camera;
    }
    camera->orthographicSize = GamePlayConstants::BaseOrthographicSize;
    // Both values are recorded so that code reading GameData sees the same view as the camera.
    // From now on the stored size is positive, so a later build takes the early return above and
    // keeps it.
    GameData::MainCameraOthorSize = GameData::CameraHalfHeight = camera->orthographicSize;
    // Read after the size is set, because the half width follows from the orthographic size.
    GameData::CameraHalfWidth = camera->halfWidth();
    return camera;
}

// The pattern for pooled lines. It stays inactive, so it is never drawn or updated as a line
// itself, and its Line already points at the renderer on the same object.
GameObject* MakeLineTemplate(Engine::Transform* parent) {
    GameObject* object = GameObject::Create("LineTemplate", parent);
    object->SetActive(false);
    auto* renderer = object->AddComponent<Engine::LineRenderer>();
    renderer->startWidth = renderer->endWidth = GamePlayConstants::LineWidth;
    renderer->numCapVertices = renderer->numCornerVertices = 4;
    object->AddComponent<Line>()->lr = renderer;
    return object;
}

// The lobby screen is built after the rig and may be rebuilt, so the links
// find it when they are used.
void BindLobby(LevelLinks& links) {
    // The menu is looked up on each call instead of being captured, so a rebuilt lobby is picked
    // up and a call made while there is none does nothing.
    links.showOverlay = [](bool shown) {
        if (Menu* menu = Menu::instance.Get()) menu->ShowImageOverlayUIGameplay(shown);
    };
    links.lockUI = [](bool locked) {
        if (Menu* menu = Menu::instance.Get()) menu->OnLockUI(locked);
    };
    links.fadeInPanel = [](float alpha) {
        if (Menu* menu = Menu::instance.Get()) menu->FadeInPanel(alpha);
    };
    links.fadeOutPanel = [] {
        if (Menu* menu = Menu::instance.Get()) menu->FadeOutPanel();
    };
    links.catSkinName = &SkinController::CatSkinNameFor;
    links.houseSprite = &SkinController::HouseSpriteFor;
    // Asked afresh on each call, so the level gets the height of the banner layout at that moment.
    links.bannerHeight = [] { return Ads::AdManagerFactory::GetAdManager().GetBannerLayout().height; };
}

// The skin controller lives across scenes: the first one built stays.
void MakeSkins() {
    // The links are static and are set before the controller exists, so a newly added one finds
    // them ready. They are set again on every build, even when an earlier controller is kept.
    SkinController::links.isTestApp = &AppManager::TestAppMode;
    SkinController::links.showPopupNoAds = [] {
        if (Menu* menu = Menu::instance.Get()) menu->OnShowPopupNoAds();
    };
    SkinController::links.updateTotalRewardedAds = [] {
        if (GamePlayController* flow = GamePlayController::instance.Get()) flow->UpdateTotalRewardedAds();
    };
    if (!SkinController::instance) GameObject::Create("SkinController")->AddComponent<SkinController>();
}

void BindSkins(FlowLinks& links) {
    links.onStartLevelSkins = [] {
        if (SkinController* skins = SkinController::instance.Get()) skins->OnStartLevel();
    };
    links.skinUnlockDueOnSkip = [] {
        // With no skin controller the answer is false, so a skip goes on as if no unlock were due.
        SkinController* skins = SkinController::instance.Get();
        return skins && skins->UnlockDue();
    };
}

// Fills in the flow and its pool while the flow's object is inactive, and switches the flow on
// last. The pool and both templates are its children, so they share its lifetime.
void MakeFlow(GamePlayRig& rig) {
    GamePlayController* flow = AddInactive<GamePlayController>("GamePlayController");
    Engine::Transform& under = flow->transform();
    GameObject* splineTemplate = GameObject::Create("SplineTemplate", &under);
    splineTemplate->SetActive(false);
    splineTemplate->AddComponent<BezierSpline>();
    PoolLine* pool = AddInactive<PoolLine>("PoolLine", &under);
    pool->templateObject = MakeLineTemplate(&under);
    pool->size = GamePlayConstants::PooledLines;
    // The pool is switched on here, but its parent is still inactive, so it isn't active in the
    // hierarchy until the flow is. Template and size must be set before this.
    pool->gameObject().SetActive(true);
    flow->poolLine = pool;
    flow->splineTemplate = splineTemplate;
    BindLobby(flow->lobbyLinks);
    flow->menuGame.playBgCustomEpisode = [] {
        if (SoundController* sound = SoundController::instance.Get()) sound->PlayBgCustomEpisode();
    };
    BindSkins(flow->menuGame);
    flow->gameObject().SetActive(true);
    rig.flow = flow;
    rig.poolLine = pool;
}

LevelCommonController* MakeLevelCommon() {
    LevelCommonController* common = AddInactive<LevelCommonController>("LevelCommon");
    // A child of the inactive object, so the skeleton's name and sorting order are in place before
    // the activation below reaches it.
    GameObject* fx = GameObject::Create("FxFail", &common->transform());
    auto* fxSkeleton = fx->AddComponent<Engine::SkeletonAnimation>();
    fxSkeleton->skeletonName = "fail_effect";
    fxSkeleton->sortingOrder = LevelCommonController::failFxSortingOrder;
    common->failFxSkeleton = fxSkeleton;
    common->gameObject().SetActive(true);
    return common;
}

}  // namespace

GamePlayRig GamePlayRig::Build() {
    RegisterLevelComponents();  // level templates name them
    GamePlayRig rig;
    rig.camera = MakeCamera();
    rig.sound = GameObject::Create("SoundController")->AddComponent<SoundController>();
    rig.hints = GameObject::Create("HintController")->AddComponent<HintController>();
    MakeSkins();
    MakeFlow(rig);
    rig.levelCommon = MakeLevelCommon();
    rig.levelParent = GameObject::Create("LevelParent");
    return rig;
}

}  // namespace Halvex::Plink
