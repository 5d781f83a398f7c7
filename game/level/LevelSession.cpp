/*
 * Sets up the objects that outlive a level once, in the constructor, then swaps levels beneath a
 * shared parent. Starting by index loads the template text and passes it on to
 * `StartLevelFromText`, which removes the old level, builds the new one, marks the game as playing
 * and then starts the level and its hints. A failed start returns false with no level in place,
 * because the old one goes before the new one is known to be good. The `GameData` statics carry
 * the camera sizes and the playing state to the rest of the game.
 */
#include "game/level/LevelSession.h"

#include <optional>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/storage/Resources.h"
#include "game/audio/SoundController.h"
#include "game/data/GameData.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/Menu.h"
#include "game/level/BezierSpline.h"
#include "game/level/HintController.h"
#include "game/level/LevelCommonController.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelController.h"
#include "game/level/Line.h"
#include "game/level/PoolLine.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;

constexpr Engine::Color kGround{0.80f, 0.89f, 0.65f, 1.0f};
constexpr float kLineWidth = 0.3f;  // world units
constexpr int kPooledLines = 4;

// Built inactive and filled in before it wakes, as a template would be.
template <class T>
T* AddInactive(GameObject*& object, const char* name, Engine::Transform* parent = nullptr) {
    // `object` is handed back through the reference because the caller must switch it on itself
    // once the fields are set.
    object = GameObject::Create(name, parent);
    object->SetActive(false);
    return object->AddComponent<T>();
}

// Besides building the camera, this publishes its half sizes in `GameData`.
// `WallController::Start` sizes the walls from them and leaves the walls alone while they are
// zero, so the camera has to exist before a level starts.
Engine::Camera* MakeCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->orthographicSize = LevelSession::kBaseOrthographicSize;
    camera->backgroundColor = kGround;
    GameData::MainCameraOthorSize = camera->orthographicSize;
    GameData::CameraHalfHeight = camera->orthographicSize;
    GameData::CameraHalfWidth = camera->halfWidth();
    return camera;
}

// The template stays inactive and serves only as a source for copies. Its `lr` points at its own
// renderer; `Line::Renderer` rebinds that reference in a copy.
GameObject* MakeLineTemplate(Engine::Transform* parent) {
    GameObject* object = GameObject::Create("LineTemplate", parent);
    object->SetActive(false);
    auto* renderer = object->AddComponent<Engine::LineRenderer>();
    renderer->startWidth = renderer->endWidth = kLineWidth;
    renderer->numCapVertices = renderer->numCornerVertices = 4;
    object->AddComponent<Line>()->lr = renderer;
    return object;
}

}  // namespace

// The flow object is switched on last, after the templates and the pool beneath it are complete
// and its own fields point at them.
LevelSession::LevelSession() {
    RegisterLevelComponents();
    camera_ = MakeCamera();

    GameObject* flowObject = nullptr;
    GamePlayController* flow = AddInactive<GamePlayController>(flowObject, "GamePlayController");
    GameObject* lineTemplate = MakeLineTemplate(&flowObject->transform());
    GameObject* splineTemplate = GameObject::Create("SplineTemplate", &flowObject->transform());
    splineTemplate->SetActive(false);
    splineTemplate->AddComponent<BezierSpline>();
    GameObject* poolObject = nullptr;
    PoolLine* pool = AddInactive<PoolLine>(poolObject, "PoolLine", &flowObject->transform());
    pool->templateObject = lineTemplate;
    pool->size = kPooledLines;
    poolObject->SetActive(true);
    flow->poolLine = pool;
    flow->splineTemplate = splineTemplate;
    flowObject->SetActive(true);
    flow_ = flow;
    poolLine_ = pool;

    GameObject* commonObject = nullptr;
    LevelCommonController* common = AddInactive<LevelCommonController>(commonObject, "LevelCommon");
    GameObject* fx = GameObject::Create("FxFail", &commonObject->transform());
    auto* fxSkeleton = fx->AddComponent<Engine::SkeletonAnimation>();
    fxSkeleton->skeletonName = "fail_effect";
    fxSkeleton->sortingOrder = 30;  // over the level
    common->failFxSkeleton = fxSkeleton;
    commonObject->SetActive(true);
    // An instance that is already registered wins over the controller just built, which is only
    // the fallback.
    levelCommon_ = LevelCommonController::instance ? LevelCommonController::instance.Get() : common;

    menu_ = GameObject::Create("Menu")->AddComponent<Menu>();
    HintController* hints = GameObject::Create("HintController")->AddComponent<HintController>();
    hints->Load();
    hints_ = hints;
    sound_ = GameObject::Create("SoundController")->AddComponent<SoundController>();
    levelParent_ = GameObject::Create("LevelParent");
}

std::string LevelSession::LevelResourcePath(int levelIndex) {
    return "levels/" + LevelTemplateName(levelIndex);
}

// Indexes count from 0 and template names from 1: index 0 gives `level_1`, loaded from
// `levels/level_1`.
std::string LevelSession::LevelTemplateName(int levelIndex) { return "level_" + std::to_string(levelIndex + 1); }

// Can be called with no level present. `level_` is cleared at once because a destroyed object may
// last until the end of the frame. The pooled lines are hidden rather than destroyed, ready for
// the next level.
void LevelSession::RemoveLevel() {
    if (level_) GameObject::Destroy(&level_->gameObject());
    level_.Reset();
    if (poolLine_) poolLine_->SetInactiveAll();
    if (levelCommon_) levelCommon_->InactiveCommonObjects();
    GameData::DoPauseOrFinish();
}

bool LevelSession::StartLevel(int levelIndex, std::string* error) {
    const std::string path = LevelResourcePath(levelIndex);
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) {
        // A missing template takes the running level down too, so this failure ends in the same
        // state as a template that cannot be built.
        RemoveLevel();
        if (error) *error = "no level template \"" + path + "\" under " + Engine::Resources::Root().string();
        return false;
    }
    std::string message;
    if (!StartLevelFromText(*text, levelIndex, &message)) {
        if (error) *error = path + ": " + message;
        return false;
    }
    return true;
}

bool LevelSession::StartLevelFromText(std::string_view templateText, int levelIndex, std::string* error) {
    RemoveLevel();
    std::string message;
    Engine::Transform* parent = levelParent_ ? &levelParent_->transform() : nullptr;
    GameObject* root = Engine::Template::InstantiateText(templateText, parent, &message);
    if (!root) {
        if (error) *error = message;
        return false;
    }
    LevelController* level = root->GetComponent<LevelController>();
    if (!level) {
        // The root is already attached to the level parent by now, so it has to be destroyed or it
        // would stay in the scene with nothing tracking it.
        GameObject::Destroy(root);
        if (error) *error = "the root has no LevelController";
        return false;
    }
    level_ = level;
    levelIndex_ = levelIndex;
    // Reverses the `DoPauseOrFinish` made by `RemoveLevel`, and comes before `GameOn` so that the
    // level starts in the playing state.
    GameData::DoPlaying();
    level->SetLevelId(levelIndex);
    level->GameOn();
    if (hints_) {
        // The hints are looked up under the root object's name, not the index, so the name is set
        // before they start.
        hints_->levelName = root->name();
        hints_->GameOn();
    }
    return true;
}

}  // namespace Halvex::Plink
