#include "game/flow/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/data/GameConfigManager.h"
#include "game/flow/AppManager.h"
#include "game/flow/GameLoading.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/MenuArt.h"
#include "game/flow/MenuScreen.h"
#include "game/flow/WinFailPopupScreen.h"
#include "game/ui/HeaderScreen.h"
#include "game/ui/ScreenTemplate.h"
#include "game/ui/UILevelsScreen.h"
#include "game/level/GamePlayConstants.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;

constexpr Engine::Color kLoadingBackground{0.98f, 0.85f, 0.55f, 1.0f};
constexpr Engine::Color kLoadingText{0.45f, 0.25f, 0.10f, 1.0f};

Engine::RectTransform& Stretch(GameObject& object) {
    Engine::RectTransform& rect = Engine::RectTransform::Of(object);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return rect;
}

void MakeLoadingScreen() {
    GameObject* root = GameObject::Create("GameLoading");
    root->AddComponent<Engine::Canvas>();
    GameObject* background = GameObject::Create("Background", &root->transform());
    Stretch(*background);
    background->AddComponent<Engine::Image>()->SetColor(kLoadingBackground);
    GameObject* text = GameObject::Create("TextLoading", &root->transform());
    Engine::RectTransform& rect = Engine::RectTransform::Of(*text);
    rect.anchorMin = rect.anchorMax = {0.5f, 0.25f};
    rect.sizeDelta = {800.0f, 120.0f};
    auto* label = text->AddComponent<Engine::Text>();
    label->SetText("Loading...");
    label->fontSize = 64.0f;
    label->bold = true;
    label->SetColor(kLoadingText);
    root->AddComponent<GameLoading>()->textLoadingGo = text;
}

}  // namespace

bool BuildLoadingScene(Engine::Scene&) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Engine::Camera>()->orthographicSize = GamePlayConstants::BaseOrthographicSize;
    GameObject::Create("AppManager")->AddComponent<AppManager>();
    GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
    MakeLoadingScreen();
    return true;
}

const std::array<std::string_view, 4> kGameScreenTemplates{MenuScreen::TemplatePath, WinFailPopupScreen::TemplatePath,
                                                            UILevelsScreen::TemplatePath, HeaderScreen::TemplatePath};

bool CheckGameScreens(std::string& error) {
    for (std::string_view path : kGameScreenTemplates) {
        if (!ScreenTemplate::Check(path, error)) return false;
    }
    return true;
}

bool BuildGamePlayScene(Engine::Scene& scene) { return GamePlayScene::Build(scene); }

void RegisterScreenParts() {
    MenuScreen::RegisterComponents();
    MenuArt::RegisterSprites();
    WinFailPopupScreen::RegisterComponents();
    WinFailPopupScreen::RegisterSprites();
    UILevelsScreen::RegisterComponents();
    UILevelsScreen::RegisterSprites();
    HeaderScreen::RegisterSprites();
}

void RegisterGameScenes(Engine::SceneManager& scenes) {
    scenes.RegisterScene(std::string(Const::SceneLoading), &BuildLoadingScene);
    scenes.RegisterScene(std::string(Const::SceneGame), &BuildGamePlayScene);
}

}  // namespace Halvex::Plink
