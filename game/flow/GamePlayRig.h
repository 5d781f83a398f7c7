#pragma once

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Halvex::Plink {

class GamePlayController;
class HintController;
class LevelCommonController;
class PoolLine;
class SoundController;

// The objects every level is played with, built in one place for the
// player's game, `--level N`, `--check-levels` and the tests, so a checked
// level plays exactly as the player gets it: the main camera, the sound and
// hint controllers, the gameplay flow controller with the line pool and the
// spline template, the shared fail effect and a parent for levels. The
// levels the flow creates get the lobby's overlay, lock and fade panel
// through their links. The objects belong to the current creation scene;
// the rig only refers to them.
struct GamePlayRig final {
    Engine::Camera* camera = nullptr;
    SoundController* sound = nullptr;
    HintController* hints = nullptr;
    GamePlayController* flow = nullptr;
    PoolLine* poolLine = nullptr;
    LevelCommonController* levelCommon = nullptr;
    Engine::GameObject* levelParent = nullptr;

    // Each component is filled in before it wakes, in a scene being built
    // (asleep) as in one already running.
    static GamePlayRig Build();
};

}  // namespace Halvex::Plink
