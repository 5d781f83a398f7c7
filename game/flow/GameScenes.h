#pragma once

namespace Engine {
class Scene;
class SceneManager;
}  // namespace Engine

namespace Halvex::Plink {

// The loading scene "Loading": the main camera (base size 10), the app
// manager, the configuration manager and the loading screen (GameLoading).
// Builds in one step: true.
bool BuildLoadingScene(Engine::Scene& scene);
// The game scene "GamePlay" (GamePlayScene::Build).
bool BuildGamePlayScene(Engine::Scene& scene);
// Registers both under their names; the run starts with LoadSceneAsync("Loading").
void RegisterGameScenes(Engine::SceneManager& scenes);

}  // namespace Halvex::Plink
