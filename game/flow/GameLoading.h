#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "game/core/BusSubscriptions.h"

namespace Engine {
class Camera;
class Image;
}

namespace Halvex::Plink {

// The loading screen and the switch to the game scene. Its first frame sets
// the camera sizes, waits 1 s, starts loading "GamePlay" in the background
// with its activation held, and 0.5 s later shows the loading text. The game
// scene is let in once the text has shown for 4.5 s (counted in fixed steps)
// or when ForceStopGameLoading arrives (an app-open ad dismissed during
// loading); 0.5 s after it is active, loading is over (AppManager).
//
// The engine unloads the other scenes when the game scene activates, so the
// loading screen's object moves to the survivors when it starts: it stays up
// for that last half second and then goes.
//
// Its progress bar fills with the scene's build first and then with the
// minimum time, so it reaches the end when the game scene is let in.
class GameLoading final : public Engine::Component {
public:
    static constexpr float NarrowestRatio = 0.5625f;  // 9:16; narrower screens widen the view
    static constexpr float TimeWaitAfterLoad = 0.5f;
    static constexpr float LoadShareOfProgress = 0.3f;  // the rest of the bar is the minimum time

    // Editor fields.
    Engine::Weak<Engine::GameObject> textLoadingGo;
    Engine::Weak<Engine::Image> imageProgressFill;  // a horizontal fill

    std::shared_ptr<Engine::AsyncOperation> gameAsyncOperation;
    double timeCounter = 0.0;  // seconds of fixed steps while isLoading
    bool isLoading = false;    // the minimum loading time is running
    bool loadingTimeStarted = false;

    // 0 before the load starts, 1 once the scene is built and the minimum time is over.
    float LoadingProgress() const;

    // Sizes in GameData from `camera` and a screen of `width` × `height`
    // pixels: narrower than 9:16, the orthographic size grows so that the
    // 9:16 width still fits. A screen without area keeps the camera's size.
    // The camera itself is not changed.
    static void SetUpCameraSizes(const Engine::Camera& camera, int width, int height);

    void OnForceStopGameLoading();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<GameLoading>(); }

private:
    Engine::Routine StartLoading();
    Engine::Routine LoadGame();
    void ShowLoadingText(bool show);
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
