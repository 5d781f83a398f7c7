#pragma once

#include <string>
#include <string_view>

#include "game/flow/GamePlayScene.h"

namespace Engine {
class Transform;
}

namespace Halvex::Plink {

class Menu;
class UILevelsPopup;
class WinFailPopup;
struct FlowLinks;

// The lobby and in-game interface with its popups, built from the template
// content/ui/menu.json: one canvas holding the lobby (background, title,
// cat and kitten, play, levels, settings, skin-shop and shop buttons), the
// in-game buttons and level caption, the input lock, loading
// screen and fade panel, and the settings, coming-soon, no-connection,
// support-us, rating and no-ads popups. Build binds every button to its
// handler. Objects are named after the fields that refer to them
// ("ButtonPlayGO", "comingSoonPopup", "ratingPopup", ...), so a script can
// tap each by name.
class GamePlayController;
class UISkinShopPopup;
class UISkinSuggestPopup;

class MenuScreen final {
public:
    MenuScreen() = delete;

    static constexpr std::string_view TemplatePath = "ui/menu";
    static constexpr std::string_view PopupSortingLayer = "Popup";

    // Registers every component type the template names (UI toolkit,
    // skeletons, the game's UI, popups and Menu). Safe to call again.
    static void RegisterComponents();
    // Builds the screen under `parent` (a root when null) in the current
    // world and returns its Menu, looking at the main camera if there is one. Null, with the reason in `error` and on
    // stderr, when the template is missing or malformed. The results popup,
    // levels list and shops are other screens': set their Menu fields after.
    static Menu* Build(Engine::Transform* parent = nullptr, std::string* error = nullptr);

    // Points the gameplay flow controller's links at the lobby and its
    // popups: the fade panel, the level-start and results hand-overs, the
    // coming-soon, no-connection and no-ads popups.
    static void BindFlowLinks(Menu& menu, FlowLinks& links);

    // The results popup and the levels list are the lobby's popups: these
    // give them to the Menu and point their links at it (the results' rating
    // check opens this screen's rating popup).
    static void BindResults(Menu& menu, WinFailPopup& results);
    static void BindLevelsList(Menu& menu, UILevelsPopup& levels);
    // The skin shop and the skin suggestion: the lobby's too; the shop's
    // coin tab asks the flow for rewarded coins.
    static void BindSkinShop(Menu& menu, UISkinShopPopup& shop, GamePlayController* flow);
    static void BindSkinSuggest(Menu& menu, UISkinSuggestPopup& suggest);

    // The GamePlay scene's screen builder (GamePlayScene::AddScreen): builds
    // this screen, the results popup, the levels list and the skin popups in the scene, gives
    // the Menu the scene's camera and flow controller and binds every link
    // between them. A screen that cannot be built is said on stderr; the run
    // checks the templates before it starts (CheckGameScreens).
    static void AddToScene(GamePlayScene::Parts& parts);
};

}  // namespace Halvex::Plink
