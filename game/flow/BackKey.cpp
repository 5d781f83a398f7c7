/*
 * A back press becomes at most one action. AddTo builds the list of popups in order of priority,
 * Update polls the key, and OnBack drops the press while Waits holds, then tries the popups, the
 * settings, the level and the lobby in that order. Popups and menu are held weakly, so one that
 * has been destroyed is passed over.
 */
#include "game/flow/BackKey.h"

#include <string_view>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/AppLifecycle.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/core/Events.h"
#include "game/flow/Menu.h"
#include "game/flow/WinFailPopup.h"
#include "game/ui/ComingSoonPopup.h"
#include "game/ui/NoConnectionPopup.h"
#include "game/ui/QuitPopup.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/SupportUsPopup.h"
#include "game/ui/UILevelsPopup.h"

namespace Halvex::Plink {

namespace {

// Searches depth first and counts the starting object itself; of two objects with the same name,
// the one met first wins.
Engine::GameObject* FindNamedBelow(Engine::Transform& from, std::string_view name) {
    if (from.gameObject().name() == name) return &from.gameObject();
    for (size_t i = 0; i < from.childCount(); ++i) {
        if (Engine::GameObject* found = FindNamedBelow(from.GetChild(i), name)) return found;
    }
    return nullptr;
}

// Null means either that no object has this name or that the first one found lacks a T.
template <class T>
T* FindPopup(Menu& menu, std::string_view name) {
    Engine::GameObject* object = FindNamedBelow(menu.gameObject().transform(), name);
    return object ? object->GetComponent<T>() : nullptr;
}

// A missing popup still gives a step, but its empty reference never passes Shown, so callers need
// no null check.
template <class T>
BackKey::Step StepOf(T* popup, void (T::*back)()) {
    Engine::Weak<T> weak(popup);
    return {popup ? &popup->gameObject() : nullptr, [weak, back] {
                if (weak) (weak.Get()->*back)();
            }};
}

// A popup that is active itself but sits under a hidden parent does not count as shown.
bool Shown(const Engine::Weak<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

BackKey* BackKey::AddTo(Menu& menu, WinFailPopup* results, UILevelsPopup* levels) {
    BackKey* key = menu.gameObject().AddComponent<BackKey>();
    key->menu = &menu;
    QuitPopup* quit = FindPopup<QuitPopup>(menu, "quitPopup");
    key->quitPopup = quit;
    if (quit) {
        quit->program.quit = [] { Engine::World::Current().System<Engine::AppLifecycle>().RequestQuit(); };
        key->popups.push_back(StepOf(quit, &QuitPopup::OnNoClicked));
    }
    // Popup is named explicitly because OnClose is passed as a member of Popup; deduction would
    // find RatingPopup in one argument and Popup in the other and fail to compile.
    key->popups.push_back(StepOf<Popup>(FindPopup<RatingPopup>(menu, "ratingPopup"), &Popup::OnClose));
    key->popups.push_back(StepOf(FindPopup<SupportUsPopup>(menu, "supportUsPopup"), &SupportUsPopup::OnBackBtnClicked));
    key->popups.push_back(StepOf<Popup>(menu.comingSoonPopup.Get(), &Popup::OnClose));
    // It waits for the network and has no button: the key waits with it.
    if (NoConnectionPopup* offline = menu.noConnectionPopup.Get()) key->popups.push_back({&offline->gameObject(), {}});
    key->popups.push_back(StepOf(levels, &UILevelsPopup::OnCloseButtonClicked));
    key->popups.push_back(StepOf(results, &WinFailPopup::OnBackKey));
    return key;
}

void BackKey::OnEnable() {
    bus.Subscribe<FullscreenAdsShownEvent>(this, &BackKey::OnFullscreenAdShown);
    bus.Subscribe<FullscreenAdsHiddenEvent>(this, &BackKey::OnFullscreenAdHidden);
}

void BackKey::OnDisable() { bus.UnsubscribeAll(); }

void BackKey::Update() {
    if (Engine::World::Current().System<Engine::Input>().GetBackDown()) OnBack();
}

// A missing menu counts as waiting, and OnBack relies on this when it dereferences menu
// afterwards.
bool BackKey::Waits() const {
    const Menu* lobby = menu.Get();
    return !lobby || Shown(lobby->transparentLockUI) || Shown(lobby->UILoadingGO) || fullscreenAdUp ||
           Ads::AppOpenAdManager::IsShowingNow();
}

void BackKey::OnBack() {
    if (Waits()) return;
    // With the rating popup open over the settings, the first press closes the rating and returns;
    // only the next one reaches the settings.
    for (const Step& step : popups) {
        if (!Shown(step.popup)) continue;
        // Calling an empty std::function throws, hence the test. The return still uses up the
        // press, so nothing beneath a popup that holds the key reacts.
        if (step.back) step.back();
        return;
    }
    Menu& lobby = *menu;
    if (SettingPopup* settings = lobby.settingPopup.Get(); settings && settings->isShow) {
        settings->OnClose();
    } else if (Shown(lobby.UIGamePlay)) {
        // While the level is locked the press is dropped here and does not go on to the quit
        // question.
        if (!lobby.uiLocked) lobby.OnButtonGamePlayBackClicked();
    } else if (Shown(lobby.UIMenu) && quitPopup) {
        quitPopup->OnOpen();
    }
}

}  // namespace Halvex::Plink
