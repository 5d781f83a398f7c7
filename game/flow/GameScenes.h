#pragma once

#include <array>
#include <string>
#include <string_view>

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
// The screen templates the game scene is built from: the lobby with its
// popups, the results, the levels list and the header.
extern const std::array<std::string_view, 6> kGameScreenTemplates;
// Reads each of them before the run starts, so a broken install stops with
// the file's name rather than playing without its screens: false, with the
// first failure in `error`.
bool CheckGameScreens(std::string& error);
// Registers the components and vector art every screen template names, in
// the current world (tools and checks that read the screens without building
// the game scene).
void RegisterScreenParts();
// Registers both under their names; the run starts with LoadSceneAsync("Loading").
void RegisterGameScenes(Engine::SceneManager& scenes);

}  // namespace Halvex::Plink
