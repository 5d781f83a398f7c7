#include "game/flow/GameLoading.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "game/audio/GameClips.h"
#include "game/core/Const.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/data/GameData.h"
#include "game/flow/AppManager.h"

namespace Halvex::Plink {

namespace {
// Loading time is counted in fixed steps of 0.02 s; this keeps the sum of
// 225 float steps from missing 4.5 s by a rounding error.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void GameLoading::SetUpCameraSizes(const Engine::Camera& camera, int width, int height) {
    float size = camera.orthographicSize;
    if (width > 0 && height > 0) {
        const float ratio = static_cast<float>(width) / static_cast<float>(height);
        if (ratio < NarrowestRatio) size = size / (ratio / NarrowestRatio);
    }
    GameData::CameraHalfHeight = GameData::MainCameraOthorSize = size;
    GameData::CameraHalfWidth = size * camera.aspect();
}

void GameLoading::Awake() {
    ShowLoadingText(false);
    isLoading = false;
    loadingTimeStarted = false;
    timeCounter = 0.0;
}

void GameLoading::OnEnable() {
    bus.Subscribe<ForceStopGameLoading>(this, &GameLoading::OnForceStopGameLoading);
}

void GameLoading::OnDisable() {
    bus.UnsubscribeAll();
}

void GameLoading::Start() {
    Engine::GameObject::DontDestroyOnLoad(&gameObject());
    StartRoutine(StartLoading());
    // Inside the loading screen's minimum time, so play never waits for a sound to be made.
    StartRoutine(GameClips::PrepareOverFrames());
}

void GameLoading::OnForceStopGameLoading() { isLoading = false; }

void GameLoading::FixedUpdate() {
    if (!isLoading) return;
    timeCounter += Engine::World::Current().time().fixedDeltaTime;
    if (timeCounter + kTimeEpsilon >= Const::TimeLoadInSceneLoading) isLoading = false;
}

float GameLoading::LoadingProgress() const {
    const Engine::AsyncOperation* load = gameAsyncOperation.get();
    if (!load) return 0.0f;
    // A held load stops at 0.9: built, waiting to be let in.
    const float built = load->isDone ? 1.0f : std::min(load->progress / 0.9f, 1.0f);
    float waited = 0.0f;
    if (loadingTimeStarted) {
        waited = isLoading ? static_cast<float>(timeCounter / Const::TimeLoadInSceneLoading) : 1.0f;
    }
    return LoadShareOfProgress * built + (1.0f - LoadShareOfProgress) * std::min(waited, 1.0f);
}

void GameLoading::Update() {
    Engine::Image* fill = imageProgressFill.Get();
    if (!fill) return;
    fill->fillAmount = std::max(fill->fillAmount, LoadingProgress());  // never runs back
}

void GameLoading::ShowLoadingText(bool show) {
    if (Engine::GameObject* text = textLoadingGo.Get()) text->SetActive(show);
}

Engine::Routine GameLoading::StartLoading() {
    if (const Engine::Camera* camera = Engine::Camera::main()) {
        SetUpCameraSizes(*camera, Engine::Screen::width(), Engine::Screen::height());
    } else {
        Engine::Log::Error("loading: no main camera; the camera sizes keep their values");
    }
    co_await Engine::Wait{Const::TimeWaitToLoadSceneGame};
    co_await LoadGame();
}

Engine::Routine GameLoading::LoadGame() {
    Engine::SceneManager& scenes = Engine::World::Current().scenes();
    gameAsyncOperation = scenes.LoadSceneAsync(Const::SceneGame);
    if (!gameAsyncOperation) {
        Engine::Log::Error("loading: no scene \"" + std::string(Const::SceneGame) + "\" is registered");
        co_return;
    }
    gameAsyncOperation->allowSceneActivation = false;
    co_await Engine::Wait{0.5};
    isLoading = true;
    loadingTimeStarted = true;
    ShowLoadingText(true);
    // A held load never reports done: the activation is let in once the
    // minimum time is over, and it is done at the end of that frame.
    while (!gameAsyncOperation->isDone) {
        if (!isLoading) gameAsyncOperation->allowSceneActivation = true;
        co_await Engine::NextFrame{};
    }
    co_await Engine::Wait{TimeWaitAfterLoad};
    if (Engine::Scene* game = scenes.GetSceneByName(Const::SceneGame)) scenes.SetActiveScene(*game);
    if (Engine::Scene* loading = scenes.GetSceneByName(Const::SceneLoading)) scenes.UnloadScene(*loading);
    if (AppManager* app = AppManager::Instance.Get()) app->OnLoadingFinished();
    Engine::GameObject::Destroy(&gameObject());  // the loading screen goes last
}

}  // namespace Halvex::Plink
