/*
 * Builds the loading scene, registers both scenes with the scene manager and offers the checks and
 * registrations the screen templates need. The loading screen is put together in code from small
 * helpers that place, stretch, draw and label UI objects, while the game scene is delegated to
 * GamePlayScene. Registering a scene only hands over its builder function, which the manager can
 * call when the scene is loaded. Sprites are looked up by name at the moment an image is made, so
 * the art has to be registered before the screen is built.
 */
#include "game/flow/GameScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/core/Const.h"
#include "game/data/GameConfigManager.h"
#include "game/flow/AOALauncher.h"
#include "game/flow/AppManager.h"
#include "game/flow/GameLoading.h"
#include "game/flow/GamePlayScene.h"
#include "game/flow/MenuArt.h"
#include "game/flow/MenuScreen.h"
#include "game/flow/WinFailPopupScreen.h"
#include "game/notifications/LocalNotificationsManager.h"
#include "game/notifications/NotificationGateway.h"
#include "game/skins/SkinShopScreen.h"
#include "game/ui/HeaderScreen.h"
#include "game/ui/ScreenTemplate.h"
#include "game/ui/UISkeletonGraphic.h"
#include "game/ui/UILevelsScreen.h"
#include "game/level/GamePlayConstants.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;

constexpr Engine::Color kLoadingBackground{0.98f, 0.85f, 0.55f, 1.0f};
constexpr Engine::Color kLoadingText{0.45f, 0.25f, 0.10f, 1.0f};
constexpr Engine::Color kTitleShadow{0.61f, 0.24f, 0.08f, 0.67f};

// Anchors at opposite corners tie the rectangle to its parent, and a zero sizeDelta makes it
// exactly as large. Returned so that a caller can then shift it or inset it.
Engine::RectTransform& Stretch(GameObject& object) {
    Engine::RectTransform& rect = Engine::RectTransform::Of(object);
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return rect;
}

// A child centred on `anchor` (a fraction of the screen), `size` canvas units wide and high.
GameObject* Place(GameObject& parent, const char* name, Engine::Vec2 anchor, Engine::Vec2 size) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    Engine::RectTransform& rect = Engine::RectTransform::Of(*object);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return object;
}

// The sprite is resolved here and not later, so its name must already be registered. These images
// are decoration, so they don't take part in hit tests and can't swallow a tap.
Engine::Image* AddSprite(GameObject& object, std::string_view sprite) {
    auto* image = object.AddComponent<Engine::Image>();
    image->sprite = Engine::SpriteLibrary::Get().Find(sprite);
    image->raycastTarget = false;
    return image;
}

Engine::Text* AddLabel(GameObject& object, const char* text, float fontSize, Engine::Color color) {
    auto* label = object.AddComponent<Engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->bold = true;
    label->SetColor(color);
    return label;
}

// The title is drawn as two copies of the same text on a ribbon. The shadow is created first, so
// the white copy comes after it and lies on top; their offsets of 8 and 14 units leave 6 units of
// the shadow showing. Text and size must stay equal in both, or the shadow no longer matches.
void MakeTitle(GameObject& root) {
    GameObject* ribbon = Place(root, "Title", {0.5f, 0.7f}, {900.0f, 190.0f});
    AddSprite(*ribbon, MenuArt::TitleRibbon);
    GameObject* shadow = GameObject::Create("TitleTextShadow", &ribbon->transform());
    Stretch(*shadow).SetAnchoredPosition({0.0f, 8.0f});
    AddLabel(*shadow, "Whiskerby", 104.0f, kTitleShadow);
    GameObject* text = GameObject::Create("TitleText", &ribbon->transform());
    Stretch(*text).SetAnchoredPosition({0.0f, 14.0f});
    AddLabel(*text, "Whiskerby", 104.0f, Engine::Color::White());
}

void MakeRunningCat(GameObject& root) {
    GameObject* cat = Place(root, "Cat", {0.5f, 0.45f}, {300.0f, 300.0f});
    // Scales the whole object, so the 300 unit square appears as 180 units.
    cat->transform().SetLocalScale({0.6f, 0.6f, 1.0f});
    auto* skeleton = cat->AddComponent<UISkeletonGraphic>();
    skeleton->skeletonName = "cat";
    skeleton->initialSkinName = "orange";
    skeleton->startingAnimation = "run";
    skeleton->startingLoop = true;
}

// The bar's track and its fill; the fill is returned for GameLoading to drive.
Engine::Image* MakeProgressBar(GameObject& root) {
    GameObject* track = Place(root, "ProgressBar", {0.5f, 0.3f}, {720.0f, 64.0f});
    AddSprite(*track, MenuArt::Pill);
    GameObject* fill = GameObject::Create("ProgressFill", &track->transform());
    Engine::RectTransform& rect = Stretch(*fill);
    // On a stretched rectangle sizeDelta is added to the parent's size: the 720 by 64 track leaves
    // a fill of 704 by 48, so a rim of the track stays visible around it.
    rect.sizeDelta = {-16.0f, -16.0f};
    Engine::Image* image = AddSprite(*fill, MenuArt::ButtonGreen);
    // As a filled image it is uncovered horizontally by fillAmount instead of being resized. It
    // starts at 0, an empty bar.
    image->type = Engine::Image::Type::Filled;
    image->fillMethod = Engine::Image::FillMethod::Horizontal;
    image->fillAmount = 0.0f;
    return image;
}

// The background is made first so that everything else is drawn over it. GameLoading is added at
// the end, when the text and the bar's fill it drives exist to be handed to it.
void MakeLoadingScreen() {
    GameObject* root = GameObject::Create("GameLoading");
    root->AddComponent<Engine::Canvas>();
    GameObject* background = GameObject::Create("Background", &root->transform());
    Stretch(*background);
    background->AddComponent<Engine::Image>()->SetColor(kLoadingBackground);
    MakeTitle(*root);
    MakeRunningCat(*root);
    Engine::Image* fill = MakeProgressBar(*root);
    GameObject* text = Place(*root, "TextLoading", {0.5f, 0.25f}, {800.0f, 120.0f});
    AddLabel(*text, "Loading...", 64.0f, kLoadingText);
    auto* loading = root->AddComponent<GameLoading>();
    loading->textLoadingGo = text;
    loading->imageProgressFill = fill;
}

}  // namespace

bool BuildLoadingScene(Engine::Scene&) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    // The loading camera uses the base size as it is and records nothing in GameData, so the size
    // for this screen is still open when the scene starts.
    cameraObject->AddComponent<Engine::Camera>()->orthographicSize = GamePlayConstants::BaseOrthographicSize;
    GameObject* app = GameObject::Create("AppManager");
    app->AddComponent<AppManager>();
    // The reminders live as long as the app manager: the gateway finds its manager beside it.
    app->AddComponent<Notifications::LocalNotificationsManager>();
    app->AddComponent<NotificationGateway>();
    GameObject::Create("GameConfigManager")->AddComponent<GameConfigManager>();
    AOALauncher::AddToScene();
    // Must come before MakeLoadingScreen, whose ribbon, track and fill look their sprites up as
    // they are created.
    MenuArt::RegisterSprites();
    MakeLoadingScreen();
    return true;
}

// The array's length is part of its type and is repeated in the header, so a new template needs
// both changed. CheckGameScreens tests the paths in this order.
const std::array<std::string_view, 6> kGameScreenTemplates{MenuScreen::TemplatePath, WinFailPopupScreen::TemplatePath,
                                                            UILevelsScreen::TemplatePath, HeaderScreen::TemplatePath,
                                                            SkinShopScreen::ShopTemplatePath,
                                                            SkinShopScreen::SuggestTemplatePath};

bool CheckGameScreens(std::string& error) {
    for (std::string_view path : kGameScreenTemplates) {
        // Stops at the first template that fails, so the error text belongs to that one and later
        // templates are not read.
        if (!ScreenTemplate::Check(path, error)) return false;
    }
    return true;
}

// A free function with the same signature as BuildLoadingScene, so both can be registered the same
// way.
bool BuildGamePlayScene(Engine::Scene& scene) { return GamePlayScene::Build(scene); }

// A screen that adds a component or sprite of its own to its template has to be registered here
// too, or a tool reading the template would not find it. The header contributes sprites only.
void RegisterScreenParts() {
    MenuScreen::RegisterComponents();
    MenuArt::RegisterSprites();
    WinFailPopupScreen::RegisterComponents();
    WinFailPopupScreen::RegisterSprites();
    UILevelsScreen::RegisterComponents();
    UILevelsScreen::RegisterSprites();
    HeaderScreen::RegisterSprites();
    SkinShopScreen::RegisterComponents();
    SkinShopScreen::RegisterSprites();
}

void RegisterGameScenes(Engine::SceneManager& scenes) {
    // Nothing is built yet. The names come from the shared constants, so a load request must use
    // the same ones to reach these builders.
    scenes.RegisterScene(std::string(Const::SceneLoading), &BuildLoadingScene);
    scenes.RegisterScene(std::string(Const::SceneGame), &BuildGamePlayScene);
}

}  // namespace Halvex::Plink
