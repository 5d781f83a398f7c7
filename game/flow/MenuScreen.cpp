#include "game/ui/ScreenTemplate.h"
#include "game/flow/MenuScreen.h"

#include <functional>
#include <optional>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "game/data/DataComponents.h"
#include "game/flow/BackKey.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/LobbyIntro.h"
#include "game/flow/Menu.h"
#include "game/flow/MenuArt.h"
#include "game/flow/WinFailPopup.h"
#include "game/flow/WinFailPopupScreen.h"
#include "game/skins/SkinController.h"
#include "game/skins/SkinShopScreen.h"
#include "game/skins/UISkinShopPopup.h"
#include "game/skins/UISkinSuggestPopup.h"
#include "game/services/RemoteConfigsManager.h"
#include "game/ui/BaseButton.h"
#include "game/ui/ComingSoonPopup.h"
#include "game/ui/GameUiComponents.h"
#include "game/ui/NoAdsPopup.h"
#include "game/ui/NoConnectionPopup.h"
#include "game/ui/QuitPopup.h"
#include "game/ui/PopupComponents.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/SupportUsPopup.h"
#include "game/ui/UILevelsPopup.h"
#include "game/ui/UILevelsScreen.h"
#include "game/ui/UISkeletonGraphic.h"

namespace Halvex::Plink {

namespace {

using Engine::Field;
using Engine::GameObject;

bool Fail(const std::string& message, std::string* error) {
    Engine::Log::Error("menu screen: " + message);
    if (error) *error = message;
    return false;
}

// Depth first; names in the screen are unique.
GameObject* FindNamed(Engine::Transform& from, std::string_view name) {
    if (from.gameObject().name() == name) return &from.gameObject();
    for (size_t i = 0; i < from.childCount(); ++i) {
        if (GameObject* found = FindNamed(from.GetChild(i), name)) return found;
    }
    return nullptr;
}

template <class T>
T* FindComponent(GameObject& root, std::string_view name) {
    GameObject* object = FindNamed(root.transform(), name);
    return object ? object->GetComponent<T>() : nullptr;
}

// The button's action: after its press animation when it has one.
bool Bind(GameObject& root, std::string_view name, const Engine::Object* owner, std::function<void()> action) {
    GameObject* object = FindNamed(root.transform(), name);
    if (!object) return false;
    if (auto* press = object->GetComponent<BaseButton>()) {
        press->completedAnimCallback.AddListener(owner, std::move(action));
        return true;
    }
    auto* button = object->GetComponent<Engine::Button>();
    if (!button) return false;
    button->onClick.AddListener(owner, std::move(action));
    return true;
}

struct Binding {
    std::string_view name;
    std::function<void()> action;
    const Engine::Object* owner;
};

std::vector<Binding> MenuBindings(Menu& menu) {
    Engine::Weak<Menu> m(&menu);
    auto call = [m](void (Menu::*method)()) {
        return [m, method] {
            if (m) (m.Get()->*method)();
        };
    };
    return {{"ButtonPlayGO", call(&Menu::OnPlayButtonClick), &menu},
            {"ButtonLstLevelGO", call(&Menu::OnButtonLobbyLevelListClicked), &menu},
            {"ButtonSettingGO", call(&Menu::OnSettingButtonClick), &menu},
            {"rectButtonSkinShop", call(&Menu::OnSkinShopButtonClicked), &menu},
            {"rectButtonShop", call(&Menu::OnShopButtonClicked), &menu},
            {"ButtonGamePlayBack", call(&Menu::OnButtonGamePlayBackClicked), &menu},
            {"ButtonRestart", call(&Menu::OnRestartButtonClicked), &menu},
            {"ButtonHint", call(&Menu::OnHintButtonClicked), &menu},
            {"ButtonSkipLevel", call(&Menu::OnSkipButtonClicked), &menu}};
}

template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    Engine::Weak<T> weak(target);
    return [weak, method] {
        if (weak) (weak.Get()->*method)();
    };
}

constexpr std::string_view kStarNames[] = {"ButtonStar1", "ButtonStar2", "ButtonStar3", "ButtonStar4",
                                           "ButtonStar5"};

std::vector<Binding> PopupBindings(GameObject& root) {
    std::vector<Binding> bindings;
    if (auto* settings = FindComponent<SettingPopup>(root, "settingPopup")) {
        bindings.push_back({"musicItem", Call(settings, &SettingPopup::OnMusicButtonClick), settings});
        bindings.push_back({"soundItem", Call(settings, &SettingPopup::OnSoundButtonClick), settings});
        bindings.push_back({"vibrateItem", Call(settings, &SettingPopup::OnVibrateButtonClick), settings});
    }
    if (auto* comingSoon = FindComponent<ComingSoonPopup>(root, "comingSoonPopup")) {
        bindings.push_back({"ButtonCloseComingSoon", Call<Popup>(comingSoon, &Popup::OnClose), comingSoon});
    }
    if (auto* support = FindComponent<SupportUsPopup>(root, "supportUsPopup")) {
        bindings.push_back({"ButtonSupportOk", Call(support, &SupportUsPopup::OnOkBtnClicked), support});
        bindings.push_back({"ButtonSupportBack", Call(support, &SupportUsPopup::OnBackBtnClicked), support});
    }
    if (auto* quit = FindComponent<QuitPopup>(root, "quitPopup")) {
        bindings.push_back({"ButtonQuitYes", Call(quit, &QuitPopup::OnYesClicked), quit});
        bindings.push_back({"ButtonQuitNo", Call(quit, &QuitPopup::OnNoClicked), quit});
    }
    if (auto* rating = FindComponent<RatingPopup>(root, "ratingPopup")) {
        bindings.push_back({"ButtonCloseRating", Call<Popup>(rating, &Popup::OnClose), rating});
        Engine::Weak<RatingPopup> weak(rating);
        for (int star = 0; star < 5; ++star) {
            bindings.push_back({kStarNames[star],
                                [weak, star] {
                                    if (weak) weak->OnRating(star);
                                },
                                rating});
        }
    }
    return bindings;
}

// The popups' links to the lobby and the game.
void BindPopupLinks(Menu& menu) {
    GameObject& root = menu.gameObject();
    Engine::Weak<Menu> m(&menu);
    if (auto* comingSoon = FindComponent<ComingSoonPopup>(root, "comingSoonPopup")) {
        comingSoon->menu.loadTheFirstLevel = [m] {
            if (m) m->LoadTheFirstLevel();
        };
    }
    if (auto* support = FindComponent<SupportUsPopup>(root, "supportUsPopup")) {
        support->menu.onShowLevelListPopup = [m] {
            if (m) m->OnShowLevelListPopup();
        };
    }
    if (auto* rating = FindComponent<RatingPopup>(root, "ratingPopup")) {
        // The game manager of the time: the screen may be built before the scene's.
        rating->game.requestInAppReview = [] {
            if (GameManager* game = GameManager::Instance.Get()) game->RequestInAppReview();
        };
    }
}

}  // namespace

void MenuScreen::RegisterComponents() {
    Engine::RegisterUiComponents();
    Engine::RegisterAnimComponents();
    RegisterDataComponents();
    RegisterGameUiComponents();
    RegisterPopupComponents();
    Engine::RegisterComponent<Menu>(
        "Menu",
        {Field("mainCamera", &Menu::mainCamera), Field("bgFull", &Menu::bgFull),
         Field("UIMenu", &Menu::UIMenu),
         Field("ButtonSettingGO", &Menu::ButtonSettingGO), Field("ButtonPlayGO", &Menu::ButtonPlayGO),
         Field("ButtonLstLevelGO", &Menu::ButtonLstLevelGO), Field("startTextGO", &Menu::startTextGO),
         Field("catOrange", &Menu::catOrange), Field("kittenOrange", &Menu::kittenOrange),
         Field("rectButtonSkinShop", &Menu::rectButtonSkinShop), Field("rectButtonShop", &Menu::rectButtonShop),
         Field("buttonSkinShopNotiGO", &Menu::buttonSkinShopNotiGO),
         Field("animatorButtonShop", &Menu::animatorButtonShop), Field("ContentBuildStage", &Menu::ContentBuildStage),
         Field("UIGamePlay", &Menu::UIGamePlay), Field("UILoadingGO", &Menu::UILoadingGO),
         Field("winFailPopup", &Menu::winFailPopup), Field("comingSoonPopup", &Menu::comingSoonPopup),
         Field("settingPopup", &Menu::settingPopup), Field("skinShopPopup", &Menu::skinShopPopup),
         Field("skinSuggestPopup", &Menu::skinSuggestPopup), Field("noConnectionPopup", &Menu::noConnectionPopup),
         Field("noAdsPopup", &Menu::noAdsPopup), Field("levelPopup", &Menu::levelPopup), Field("panel", &Menu::panel),
         Field("transparentLockUI", &Menu::transparentLockUI), Field("textCurrentLevel", &Menu::textCurrentLevel),
         Field("textMissingHintGO", &Menu::textMissingHintGO)});
    // Made by the Menu and given the lobby's objects from its fields.
    Engine::RegisterComponent<LobbyIntro>("LobbyIntro", {});
    Engine::RegisterComponent<BackKey>("BackKey", {});
}

Menu* MenuScreen::Build(Engine::Transform* parent, std::string* error) {
    RegisterComponents();
    MenuArt::RegisterSprites();
    // Popups sort above the game screen; a scene that set up its layers keeps their order.
    Engine::World::Current().System<Engine::RenderSystem>().sortingLayers().Add(std::string(PopupSortingLayer));

    std::string reason;
    Menu* menu = ScreenTemplate::Build<Menu>(TemplatePath, parent, "Menu", reason);
    if (!menu) return Fail(reason, error), nullptr;
    GameObject* root = &menu->gameObject();
    if (!menu->mainCamera) menu->mainCamera = Engine::Camera::main();
    BindPopupLinks(*menu);
    std::vector<Binding> bindings = MenuBindings(*menu);
    for (Binding& binding : PopupBindings(*root)) bindings.push_back(std::move(binding));
    for (Binding& binding : bindings) {
        // A button the template lacks leaves the screen usable: said, not fatal.
        if (!Bind(*root, binding.name, binding.owner, std::move(binding.action))) {
            Engine::Log::Error("menu screen: no button \"" + std::string(binding.name) + "\" to bind");
        }
    }
    return menu;
}

void MenuScreen::BindFlowLinks(Menu& menu, FlowLinks& links) {
    Engine::Weak<Menu> m(&menu);
    auto call = [m](void (Menu::*method)()) {
        return [m, method] {
            if (m) (m.Get()->*method)();
        };
    };
    links.fadeInPanel = [m](float alpha) {
        if (m) m->FadeInPanel(alpha);
    };
    links.fadeOutPanelWait = [m](float seconds) {
        if (m) m->FadeOutPanelWait(seconds);
    };
    links.hideAllUI = call(&Menu::HideAllUI);
    links.onShowGame = call(&Menu::OnShowGame);
    links.onShowPopupWinLose = call(&Menu::OnShowPopupWinLose);
    links.setForceInitLevelPopup = call(&Menu::SetForceInitLevelPopup);
    links.showSkinUnlockPopupWhenSkip = call(&Menu::ShowSkinUnlockPopupWhenSkip);
    links.enableButtonClickOnShopPopup = call(&Menu::EnableButtonClickOnShopPopup);
    links.openComingSoonPopup = [m] {
        if (m && m->comingSoonPopup) m->comingSoonPopup->OnOpen();
    };
    links.openNoConnectionPopup = call(&Menu::OpenNoConnectionPopup);
    links.onShowPopupNoAds = call(&Menu::OnShowPopupNoAds);
}

void MenuScreen::BindResults(Menu& menu, WinFailPopup& results) {
    menu.winFailPopup = &results;
    Engine::Weak<Menu> m(&menu);
    WinFailPopupLinks& links = results.menu;
    links.hideAllUI = [m] {
        if (m) m->HideAllUI();
    };
    links.onEndLevelRestartButtonClicked = [m](bool onWinFailPopup) {
        if (m) m->OnEndLevelRestartButtonClicked(onWinFailPopup);
    };
    links.onEndLevelNextButtonClicked = [m] {
        if (m) m->OnEndLevelNextButtonClicked();
    };
    links.checkToShowIntersBeforeLevelListPopup = [m](bool closeWinFailPopup) {
        if (m) m->CheckToShowIntersBeforeLevelListPopup(closeWinFailPopup);
    };
    links.nextUnlockPercent = []() -> std::optional<std::pair<int, int>> {
        const SkinController* skins = SkinController::instance.Get();
        if (!skins || skins->NextUnlockSkinId() <= 0) return std::nullopt;
        return skins->NextUnlockPercent();
    };
    links.activeCatSkinName = [](int catType) { return SkinController::CatSkinNameFor(static_cast<CatType>(catType)); };
    links.openSkinSuggestWhenUnlock = [m] {
        if (!m || !m->skinSuggestPopup) return false;
        m->skinSuggestPopup->OnOpenSuggestWhenUnlock(SkinPopupSuggestType::WhenUnlockWin);
        return true;
    };
    Engine::Weak<RatingPopup> rating = FindComponent<RatingPopup>(menu.gameObject(), "ratingPopup");
    links.openRatingPopup = [rating] {
        if (rating) rating->OnOpen();
    };
    links.rateLevel = [] { return Config::RemoteConfigsManager::Instance().GetRateLevel(); };
}

void MenuScreen::BindLevelsList(Menu& menu, UILevelsPopup& levels) {
    menu.levelPopup = &levels;
    Engine::Weak<Menu> m(&menu);
    levels.menu.onLevelListSelectLevelClicked = [m](int lvId) {
        if (m) m->OnLevelListSelectLevelClicked(lvId);
    };
    levels.menu.onBackInLevelListPopup = [m] {
        if (m) m->OnBackInLevelListPopup();
    };
    levels.menu.backToMainFromOtherPopup = [m] {
        if (m) m->BackToMainFromOtherPopup();
    };
}

void MenuScreen::BindSkinShop(Menu& menu, UISkinShopPopup& shop, GamePlayController* flow) {
    menu.skinShopPopup = &shop;
    Engine::Weak<Menu> m(&menu);
    Engine::Weak<GamePlayController> f(flow);
    auto call = [m](void (Menu::*method)()) {
        return [m, method] {
            if (m) (m.Get()->*method)();
        };
    };
    shop.menu.onBackInSkinShopPopup = call(&Menu::OnBackInSkinShopPopup);
    shop.menu.onActiveNewSkinClicked = call(&Menu::OnActiveNewSkinClicked);
    shop.menu.refreshLobbyDot = call(&Menu::RefreshNotiInButtonSkinShop);
    shop.menu.onViewRewardedToEarnCoin = [f] {
        if (f) f->OnViewRewardedToEarnCoin();
    };
    shop.menu.updateTotalRewardedAds = [f] {
        if (f) f->UpdateTotalRewardedAds();
    };
}

void MenuScreen::BindSkinSuggest(Menu& menu, UISkinSuggestPopup& suggest) {
    menu.skinSuggestPopup = &suggest;
    suggest.uiSkinShopPopup = menu.skinShopPopup;
    Engine::Weak<Menu> m(&menu);
    suggest.openShopOnSkinPopup = [m] {
        if (m) m->OpenShopOnSkinPopup(false);
    };
}

void MenuScreen::AddToScene(GamePlayScene::Parts& parts) {
    std::string error;
    Menu* menu = Build(nullptr, &error);
    if (!menu) return;  // said by Build
    if (parts.camera) menu->mainCamera = parts.camera;
    if (parts.flow) {
        menu->gamePlayController = parts.flow;
        BindFlowLinks(*menu, parts.flow->menuGame);
    }
    // Each said on stderr by its Build when it cannot be made; the lobby then does without.
    WinFailPopup* results = WinFailPopupScreen::Build(nullptr, &error);
    if (results) BindResults(*menu, *results);
    UILevelsPopup* levels = UILevelsScreen::Build(nullptr, &error);
    if (levels) BindLevelsList(*menu, *levels);
    UISkinShopPopup* shop = SkinShopScreen::BuildShop(nullptr, &error);
    if (shop) BindSkinShop(*menu, *shop, parts.flow);
    UISkinSuggestPopup* suggest = SkinShopScreen::BuildSuggest(nullptr, &error);
    if (suggest) BindSkinSuggest(*menu, *suggest);
    BackKey::AddTo(*menu, results, levels);
}

}  // namespace Halvex::Plink
