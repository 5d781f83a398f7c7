#pragma once

#include <functional>
#include <vector>

namespace Engine {
class Camera;
class GameObject;
class Scene;
}  // namespace Engine

namespace Halvex::Plink {

class GameManager;
class GamePlayController;
class HintController;
class LevelCommonController;
class LevelManager;
class PoolLine;
class SoundController;
class Wallet;

// The game scene "GamePlay": the main camera, the game and level managers,
// the sound and hint controllers, the gameplay flow controller with the line
// pool and the spline template, the level-common controller with the shared
// fail effect, the parent of levels, the rewarded-ad bridge and the header
// screen; then the screens (lobby, popups, results, levels list), each added
// by one builder.
//
//   GamePlayScene::AddScreen([](GamePlayScene::Parts& parts) { ... });
//   scenes.RegisterScene("GamePlay", &BuildGamePlayScene);
class GamePlayScene final {
public:
    GamePlayScene() = delete;

    // The scene's core objects, handed to each screen builder. They are asleep
    // while the scene builds: set fields and bind links, wake nothing.
    struct Parts {
        Engine::Scene* scene = nullptr;
        Engine::Camera* camera = nullptr;
        GameManager* gameManager = nullptr;
        LevelManager* levelManager = nullptr;
        SoundController* sound = nullptr;
        HintController* hints = nullptr;
        GamePlayController* flow = nullptr;
        PoolLine* poolLine = nullptr;
        LevelCommonController* levelCommon = nullptr;
        Engine::GameObject* levelParent = nullptr;
        Wallet* wallet = nullptr;  // null when the header screen could not be built (said on stderr)
    };
    using ScreenBuilder = std::function<void(Parts& parts)>;

    static constexpr float BaseOrthographicSize = 10.0f;  // half the visible height, world units
    static constexpr int PooledLines = 4;
    static constexpr float LineWidth = 0.3f;  // world units

    // Screens run in the order added, after the core objects.
    static void AddScreen(ScreenBuilder builder);
    static void ClearScreens();

    // Builds the whole scene in one step; true (done) every time.
    static bool Build(Engine::Scene& scene);

private:
    static Parts BuildCore(Engine::Scene& scene);

    inline static std::vector<ScreenBuilder> screens;
};

}  // namespace Halvex::Plink
