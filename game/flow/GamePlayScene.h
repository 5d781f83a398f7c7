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

// The game scene "GamePlay": the game and level managers, the gameplay rig
// (GamePlayRig: camera, sound and hint controllers, the flow controller with
// the line pool and spline template, the shared fail effect, the parent of
// levels), the rewarded-ad bridge and the header screen; then the screens
// (lobby, popups, results, levels list), each added by one builder, and the
// hint button's nudge.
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

    // Screens run in the order added, after the core objects.
    static void AddScreen(ScreenBuilder builder);
    static void ClearScreens();

    // Builds the whole scene in one step; true (done) every time.
    static bool Build(Engine::Scene& scene);

private:
    static Parts BuildCore(Engine::Scene& scene);
    // The hint controller nudges the lobby's hint button, once a screen has made it.
    static void BindHintButton(const Parts& parts);

    inline static std::vector<ScreenBuilder> screens;
};

}  // namespace Halvex::Plink
