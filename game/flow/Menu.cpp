/*
 * Connects the lobby, the in-game UI and the popups to level play. Navigation buttons pass a
 * Navigation value to `gate`, whose routes from SetUpGate run an action either directly or after
 * an interstitial ad; the actions open popups or call the GamePlayController found by Flow.
 * Start-up runs from Awake through WaitToStart and StartGamePlay to StartShowLobby, which ends in
 * the lobby or, for a new player, in a level. The level to play next is shared through
 * availableLevelId and availableLevelTemplate, filled by LoadLastProcessingLevel and used up by
 * StartAvailableLevel. The entrance animation is left to LobbyIntro.
 */
#include "game/flow/Menu.h"

#include <utility>


#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "game/core/Const.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/core/Strings.h"
#include "game/core/TaskUtil.h"
#include "game/core/Utils.h"
#include "game/data/GameConfigManager.h"
#include "game/data/GameData.h"
#include "game/data/LevelManager.h"
#include "game/data/Wallet.h"
#include "game/ads/AAdManager.h"
#include "game/ads/AdManagerFactory.h"
#include "game/flow/AppManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/LobbyIntro.h"
#include "game/services/GameAnalytics.h"
#include "game/skins/SkinController.h"
#include "game/skins/UISkinShopPopup.h"
#include "game/skins/UISkinSuggestPopup.h"
#include "game/ui/ComingSoonPopup.h"
#include "game/ui/NoAdsPopup.h"
#include "game/ui/NoConnectionPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/UILevelsPopup.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;

void SetObjectActive(const Engine::Weak<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// A popup's object is active and its component enabled.
bool IsShown(const Engine::Weak<Popup>& popup) { return popup && popup->isActiveAndEnabled(); }

LevelManager* Levels() { return LevelManager::instance.Get(); }

bool IsLoadingFinished() { return AppManager::Instance && AppManager::Instance->IsLoadingFinished(); }

}  // namespace

// --- Life ----------------------------------------------------------------------------

void Menu::Awake() {
    instance = this;
    availableLevelId = -1;
    availableLevelTemplate.reset();
    SetUpIntro();
    SetUpGate();
    SetObjectActive(UIGamePlay, false);
    SetObjectActive(UIMenu, false);
    SetObjectActive(bgFull, false);
    // The casts give the list one element type, because the levels and coming-soon popups have
    // classes of their own.
    for (Popup* popup : {winFailPopup.Get(), static_cast<Popup*>(levelPopup.Get()),
                         static_cast<Popup*>(comingSoonPopup.Get())}) {
        if (popup) popup->gameObject().SetActive(false);
    }
    if (settingPopup) settingPopup->Init();
    SetObjectActive(transparentLockUI, false);
    SetObjectActive(textMissingHintGO, false);
}

void Menu::SetUpIntro() {
    LobbyIntro* lobby = gameObject().GetComponent<LobbyIntro>();
    if (!lobby) lobby = gameObject().AddComponent<LobbyIntro>();
    // The intro gets copies of the handles, so a lobby object assigned to the Menu after Awake
    // does not reach it unless SetUpIntro runs again.
    lobby->ButtonSettingGO = ButtonSettingGO;
    lobby->ButtonPlayGO = ButtonPlayGO;
    lobby->ButtonLstLevelGO = ButtonLstLevelGO;
    lobby->startTextGO = startTextGO;
    lobby->catOrange = catOrange;
    lobby->kittenOrange = kittenOrange;
    lobby->rectButtonSkinShop = rectButtonSkinShop;
    lobby->rectButtonShop = rectButtonShop;
    // The next ShowAnimMenu counts as the first showing again, the one with the cat's run.
    lobby->uiMainShowNum = 0;
    intro = lobby;
}

void Menu::SetUpGate() {
    // The controller is looked up when the gate asks, not here, since it may not exist yet during
    // Awake. Without one no ad is due, and the action goes ahead without an ad.
    gate.ads.isDue = [this](Navigation pending) {
        GamePlayController* flow = Flow();
        return flow && flow->IsIntersAdsEligible(pending);
    };
    gate.ads.show = [this](Navigation value) {
        if (GamePlayController* flow = Flow()) flow->ShowInterstitialAd(value);
    };
    gate.ads.counted = [this] {
        if (GamePlayController* flow = Flow()) flow->UpdateTotalIntersAds();
    };
    // Both helpers turn a member function into a route callback. thenCloseResults runs the action
    // first and closes the win/fail popup after it, which does nothing when that popup is not
    // shown.
    const auto run = [this](void (Menu::*action)()) { return Callback([this, action] { (this->*action)(); }); };
    const auto thenCloseResults = [this](void (Menu::*action)()) {
        return Callback([this, action] {
            (this->*action)();
            CloseWinFailPopupIfOpen();
        });
    };
    // Navigation: without an ad, after its ad. After an ad a restart and the
    // levels list close the results whoever asked for them.
    const Callback activate([] {
        if (SkinController* skins = SkinController::instance.Get()) skins->OnActiveNewSkin();
    });
    const std::pair<Navigation, InterstitialGate::Route> routes[] = {
        {Navigation::RestartLevel, {run(&Menu::RestartCurrentLevel), thenCloseResults(&Menu::RestartCurrentLevel)}},
        {Navigation::BackToLevel, {run(&Menu::OnShowLevelListPopup), run(&Menu::OnShowLevelListPopup)}},
        {Navigation::NextLevel, {thenCloseResults(&Menu::ProcessNextLevel), thenCloseResults(&Menu::ProcessNextLevel)}},
        {Navigation::BackToHome, {run(&Menu::DoBackToHome), run(&Menu::DoBackToHome)}},
        {Navigation::LevelPopup, {run(&Menu::OnShowLevelListPopup), thenCloseResults(&Menu::OnShowLevelListPopup)}},
        {Navigation::SelectLevel, {run(&Menu::OnPlayLevelFromLevelPopup), run(&Menu::OnPlayLevelFromLevelPopup)}},
        {Navigation::EndGame, {run(&Menu::DoShowPopupWinLose), run(&Menu::DoShowPopupWinLose)}},
        {Navigation::StartGame, {run(&Menu::DoStartPlay), run(&Menu::DoStartPlay)}},
        {Navigation::SkinShopPopup, {run(&Menu::OpenSkinShop), run(&Menu::OpenSkinShop)}},
        {Navigation::ShopPopup, {run(&Menu::OpenShop), run(&Menu::OpenShop)}},
        {Navigation::ActiveSkin, {activate, activate}},
    };
    for (const auto& [value, route] : routes) gate.SetRoute(value, route);
}

void Menu::Start() {
    // Hooked here and again in WaitToStart, because the LevelManager may appear between the two.
    // Hooking twice does no harm: the second call assigns the same callbacks over the first.
    HookLevelManager();
    StartRoutine(WaitToStart());
}

Engine::Routine Menu::WaitToStart() {
    // A size never measured (0) would collapse the view: keep the editor's.
    if (mainCamera && GameData::MainCameraOthorSize > 0.0f) mainCamera->orthographicSize = GameData::MainCameraOthorSize;
    co_await Engine::Wait{Const::TimeMenuWaitToStart};
    LoadLastProcessingLevel();
    const bool building = GameConfigManager::Instance &&
                          GameConfigManager::Instance->GameConfig().runningMode == RunningMode::StageBuilding;
    SetObjectActive(ContentBuildStage, building);
    if (!gamePlayController) gamePlayController = GamePlayController::instance;
    HookLevelManager();
    gate.Forget();
    // If loading is still under way, StartGamePlayEvent calls StartGamePlay later. Should both
    // happen, hasFirstStarted stops the second.
    if (IsLoadingFinished()) StartGamePlay();
}

void Menu::OnEnable() {
    bus.Subscribe<BannerLoadedEvent>(this, &Menu::OnBannerLoaded);
    bus.Subscribe<ResetAllChooseItemButtonEvent>(this, &Menu::OnResetAllChooseItemButton);
    bus.Subscribe<StartGamePlayEvent>(this, &Menu::StartGamePlay);
    bus.Subscribe<FullscreenAdsHiddenEvent>(this, &Menu::OnFullscreenAdsHidden);
    bus.Subscribe<FullscreenAdsShownEvent>(this, &Menu::OnFullscreenAdsShown);
    bus.Subscribe<CatSkinActivedEvent>(this, &Menu::UpdateAnimSkin);
    // Claimed and closed lead to the same handler, so a paused level goes on whichever way the
    // player leaves the suggestion.
    bus.Subscribe<SkinSuggestPopupClaimedEvent>(this, &Menu::StartPlayAfterCheckSuggestSkin);
    bus.Subscribe<SkinSuggestPopupClosedEvent>(this, &Menu::StartPlayAfterCheckSuggestSkin);
}

void Menu::OnDisable() {
    bus.UnsubscribeAll();
}

void Menu::OnDestroy() {
    // A newer Menu may have put itself into `instance` in its Awake; the one being destroyed must
    // not clear that entry.
    if (instance.Get() == this) instance.Reset();
}

void Menu::HookLevelManager() {
    LevelManager* levels = Levels();
    if (!levels) return;
    // The LevelManager keeps these callbacks, perhaps longer than this Menu lives. The weak handle
    // turns a late call into a no-op instead of a use of a destroyed object.
    Engine::Weak<Menu> self(this);
    levels->updateLevelCaption = [self] {
        if (self) self->UpdateLevelText();
    };
    levels->refreshLevelsPopup = [self] {
        if (self) self->SetForceInitLevelPopup();
    };
}

// --- Start-up and the lobby ----------------------------------------------------------

void Menu::StartGamePlay() {
    // Once; and only with a lobby to show: a bare Menu (the level runner,
    // level tests) only answers the calls level play makes.
    if (hasFirstStarted || !UIMenu) return;
    hasFirstStarted = true;
    SetObjectActive(UILoadingGO, true);
    StartRoutine(StartShowLobby());
    Ads::AdManagerFactory::GetAdManager().PreloadAds();
}

Engine::Routine Menu::StartShowLobby() {
    co_await Engine::Wait{kStartShowLobbyWait};
    if (GameManager* game = GameManager::Instance.Get()) game->currentState = GameState::GamePlay;
    if (GameData::UserLevelMax() == 1) {
        StartRoutine(AutoPlayOnFirstOpenGame());  // a brand-new player plays at once
    } else {
        SetObjectActive(UILoadingGO, false);
        SetObjectActive(bgFull, true);
        // Must come before the two slide-ins. OnShowMain reaches RefreshNotiInButtonSkinShop,
        // which settles the skin-shop button once hasAnimButSkinShop is false; in the other order
        // it would cut off the slide that had just begun.
        OnShowMain();
        ShowButtonSkinShop();
        ShowButtonShop();
    }
    TaskUtil::Schedule(this, [this] { ShowBannerAd(); }, kBannerDelay);
}

// The loading screen stays up through the wait and is taken down by StartPlayLevel at the end of
// StartAvailableLevel, so a new player sees no lobby in between.
Engine::Routine Menu::AutoPlayOnFirstOpenGame() {
    LoadLastProcessingLevel();
    co_await Engine::Wait{kAutoPlayWait};
    if (LevelManager* levels = Levels()) levels->UpdateCurrentLevel(availableLevelId);
    StartAvailableLevel();
}

void Menu::OnShowMain() {
    isStartingPlay = false;  // a start that never came (its routine stopped) must not block play
    SetObjectActive(UIGamePlay, false);
    if (Wallet::instance) SetObjectActive(Wallet::instance->headerCoinGO, false);
    // The lobby is UIMenu over its background, also when it comes back from the levels list.
    SetObjectActive(bgFull, true);
    LoadLastProcessingLevel();
    // Reset before show: the play and levels buttons must be at scale 0 when the entrance grows
    // them to 1.
    ResetMainMenu();
    ShowAnimMenu();
    if (skinShopPopup) skinShopPopup->InitData();
    RefreshNotiInButtonSkinShop();
    RefreshAnimatorButtonShop();
    if (GamePlayController* flow = Flow()) flow->OnGoToLobby();  // forgets the current level
}

void Menu::BackToMainFromOtherPopup() {
    OnShowMain();
    // A brand-new player went straight into a level, so the side buttons have not slid in by the
    // first return to the lobby. The flag is cleared by ShowButtonSkinShop, and later returns skip
    // this.
    if (intro && intro->hasAnimButSkinShop) {
        ShowButtonSkinShop();
        ShowButtonShop();
    }
    // The play button continues the level last played, not the furthest one.
    availableLevelId = GameData::levelData.Current;
    // Replaces what OnShowMain loaded. DoStartPlay calls LoadLastProcessingLevel, which keeps a
    // template already held, so this choice lasts until play is tapped. If the load gives null,
    // that call goes back to the furthest level instead.
    availableLevelTemplate = Utils::LoadLevelTemplate(availableLevelId);
    RefreshAnimatorButtonShop();
}

void Menu::LoadLastProcessingLevel() {
    // A template in hand wins over the stored progress. To have the progress read afresh, the
    // template must be reset first, as StartAvailableLevel does.
    if (availableLevelTemplate) return;
    availableLevelId = GameData::levelData.LastProcessing;
    availableLevelTemplate = Utils::LoadLevelTemplate(availableLevelId);
    if (availableLevelTemplate) return;
    // The furthest level may lie past the catalogue: fall back to the one before, then to the first.
    if (availableLevelId > 0) {
        // With LastProcessing at 30 and templates for 0 to 29, the load of 30 gives null, 29 is
        // found, and the id drops to 29 with it. The id changes only on success, so id and
        // template stay a pair.
        availableLevelTemplate = Utils::LoadLevelTemplate(availableLevelId - 1);
        if (availableLevelTemplate) {
            --availableLevelId;
            return;
        }
    }
    availableLevelId = 0;
    // This may be null as well; StartAvailableLevel then takes its SelectLevel path with id 0.
    availableLevelTemplate = Utils::LoadLevelTemplate(0);
}

// The entrance is the intro's.
void Menu::ResetMainMenu() {
    if (intro) intro->ResetMainMenu();
}

void Menu::ShowAnimMenu() {
    // Done here and not in the intro, so the lobby is visible even when there is no intro to
    // animate it.
    SetObjectActive(UIMenu, true);
    if (intro) intro->ShowAnimMenu();
}

void Menu::StartAnimationFirst() {
    if (intro) intro->StartAnimationFirst();
}

void Menu::StartAnimationMain() {
    if (intro) intro->StartAnimationMain();
}

void Menu::UpdateAnimSkin() {
    if (intro) intro->UpdateAnimSkin();
}

void Menu::ShowButtonSkinShop() {
    if (intro) intro->ShowButtonSkinShop();
}

void Menu::ShowButtonShop() {
    if (intro) intro->ShowButtonShop();
}

void Menu::RefreshNotiInButtonSkinShop() {
    // Until the side buttons have slid in, the notice mark is on whatever the popup says. After
    // that it follows HasNotiInTab, and a slide still running is ended at its home position.
    if (!intro || intro->hasAnimButSkinShop) {
        SetObjectActive(buttonSkinShopNotiGO, true);
        return;
    }
    intro->SettleButtonSkinShop();
    SetObjectActive(buttonSkinShopNotiGO, skinShopPopup && skinShopPopup->HasNotiInTab());
}

void Menu::RefreshAnimatorButtonShop() {
    Engine::Animator* animator = animatorButtonShop.Get();
    if (!animator) return;
    if (Wallet::instance && Wallet::instance->HasTimeCounter()) {
        animator->SetEnabled(false);  // the free coins are still counting down: nothing to draw attention to
        return;
    }
    // The timer may fire after the animator is gone, so it holds a weak handle and checks it.
    Engine::Weak<Engine::Animator> target(animator);
    TaskUtil::Schedule(
        this,
        [target] {
            if (target) target->SetEnabled(true);
        },
        kShopAnimatorDelay);
}

void Menu::OnResetAllChooseItemButton() {}

// --- Levels ------------------------------------------------------------------------------

void Menu::OnShowGame() {
    if (intro) intro->HideStartTextPulse();
    SetObjectActive(UIMenu, false);
    SetObjectActive(bgFull, false);
    const int number = GameData::LevelIdDisplay();
    // The order of the test matters: HasShowSkinSuggest opens the popup and marks the level as
    // done, so it may be asked only once the level number fits.
    if (number % kSkinSuggestEvery == kSkinSuggestAt && HasShowSkinSuggest()) {
        GameData::DoPauseOrFinish();  // the suggestion popup resumes play when it closes
    } else {
        StartPlayAfterCheckSuggestSkin();
    }
    if (Wallet::instance) Wallet::instance->OnStartLevel();
}

bool Menu::HasShowSkinSuggest() {
    const int number = GameData::LevelIdDisplay();
    if (GameData::HasSkinSuggestLevel(number)) return false;
    if (!skinSuggestPopup || !skinSuggestPopup->HasSuggestNewSkin()) return false;
    skinSuggestPopup->OnOpenSuggestWhenStartPlay();
    // Recorded only after the popup has opened. A level passed while there was no new skin to
    // suggest is not used up and can still bring the suggestion later.
    GameData::SetSkinSuggestLevel(number);
    return true;
}

// Reached directly from OnShowGame when nothing is suggested, and through the claimed and closed
// events when something was. DoPlaying also ends the pause OnShowGame set for the popup.
void Menu::StartPlayAfterCheckSuggestSkin() {
    if (IsShown(winFailPopup)) return;  // the results come first
    SetObjectActive(UIGamePlay, true);
    UpdateLevelText();
    GameData::DoPlaying();
}

void Menu::HideAllUI() {
    // The pulse loops without end, so it has to be stopped by hand when the lobby is hidden.
    if (intro) intro->HideStartTextPulse();
    SetObjectActive(UIMenu, false);
    SetObjectActive(UIGamePlay, false);
}

// The end of a start begun by DoStartPlay: clearing isStartingPlay lets the play button work
// again.
void Menu::StartPlayLevel() {
    isStartingPlay = false;
    if (UILoadingGO && UILoadingGO->activeSelf()) UILoadingGO->SetActive(false);
}

void Menu::DoStartPlay() {
    if (isStartingPlay) return;  // a second tap before the level is up
    isStartingPlay = true;
    LoadLastProcessingLevel();
    // The current level is set at once, while the level itself is built later, under the panel.
    // isStartingPlay stays true across that gap.
    if (LevelManager* levels = Levels()) levels->UpdateCurrentLevel(availableLevelId);
    ChangeUnderPanel([this] { StartAvailableLevel(); });
}

void Menu::StartAvailableLevel() {
    // The template is used up here. With the member empty, the next LoadLastProcessingLevel reads
    // the progress again and so finds a level unlocked meanwhile; the explicit reset makes sure it
    // is empty after the move.
    LevelTemplate levelTemplate = std::move(availableLevelTemplate);
    availableLevelTemplate.reset();
    if (levelTemplate) {
        StartLevelFromTemplate(std::move(levelTemplate), availableLevelId, true);
    } else {
        SelectLevel(availableLevelId);  // no level to start: says so with the coming-soon popup
    }
    StartPlayLevel();
}

void Menu::ChangeUnderPanel(Callback change) {
    // The three steps are timed from the same moment, not one after another. For the change to
    // stay hidden, kLevelChangeDelay has to leave time for the fade-in, and kFadeOutWait has to be
    // longer than kLevelChangeDelay.
    FadeInPanel(1.0f);
    TaskUtil::Schedule(this, std::move(change), kLevelChangeDelay);
    FadeOutPanelWait(kFadeOutWait);
}

void Menu::OnShowLevelListPopup() {
    CloseWinFailPopupIfOpen();
    RemoveLevel();
    GameData::DoPauseOrFinish();
    if (!levelPopup) {
        // No levels list in this screen: the lobby stands in for it.
        BackToMainFromOtherPopup();
        return;
    }
    // The list is filled on its first opening only; later changes reach it through
    // SetForceInitLevelPopup. Without a LevelManager it opens unfilled.
    if (!levelPopup->IsInitiated() && Levels()) levelPopup->InitData(Levels()->Levels());
    levelPopup->OnOpen();
}

void Menu::OnPlayLevelFromLevelPopup() {
    // A negative id means no level was chosen. When SelectLevel refuses, the method stops here:
    // the list stays open and the current level is not changed.
    if (lvIdSelected < 0 || !SelectLevel(lvIdSelected)) return;
    if (LevelManager* levels = Levels()) levels->UpdateCurrentLevel(lvIdSelected);
    if (levelPopup) levelPopup->OnClose();
}

void Menu::RestartCurrentLevel() {
    // The current level is read when the callback runs, after the delay. Unlike
    // ReloadCurrentLevel, which uses the same cover, a restart is also reported to analytics.
    ChangeUnderPanel([this] {
        const int current = GameData::levelData.Current;
        Analytics::GameAnalytics::SendLevelResetToAttribution(current, GameData::GetNumPlayed(current));
        ReloadLevelNow();
    });
}

void Menu::ReloadCurrentLevel() {
    ChangeUnderPanel([this] { ReloadLevelNow(); });
}

void Menu::DoBackToHome() {
    // The back buttons of the levels list and of the skin shop share Navigation::BackToHome. The
    // buttons pass the gate an action that knows its popup; this route action does not, so it
    // looks for the one that is open.
    if (levelPopup && levelPopup->IsOpening()) {
        CloseLevelsWithBack();
    }
    if (skinShopPopup && skinShopPopup->IsOpening()) CloseSkinShopWithBack();
}

void Menu::CloseSkinShopWithBack() {
    if (skinShopPopup) skinShopPopup->OnClose();
    RefreshNotiInButtonSkinShop();
}

void Menu::CloseLevelsWithBack() {
    if (levelPopup) {
        levelPopup->OnCloseWithBack();  // back to the lobby through BackToMainFromOtherPopup, then closed
    } else {
        BackToMainFromOtherPopup();
    }
}

void Menu::DoShowPopupWinLose() {
    if (winFailPopup) {
        winFailPopup->OnOpen();
    } else {
        GoOnWithoutResults();
    }
    RemoveLevel();
    // Releases a lock that may still be on from the level, which would otherwise cover the buttons
    // the player needs next.
    OnLockUI(false);
}

void Menu::GoOnWithoutResults() {
    constexpr float kResultsSeconds = 2.0f;  // as long as a results screen would show
    TaskUtil::Schedule(
        this,
        [this] {
            GamePlayController* flow = Flow();
            if (!flow) return;
            // The status is read after the wait, not when the level ended. A win goes on to the
            // next level, and any other status plays the same one again. Both calls go straight to
            // the controller, past the gate.
            if (flow->CurrentLevelStatus() == GameStatus::Win) {
                flow->ProcessNextLevel();
            } else {
                flow->ReloadCurrentLevel();
            }
        },
        kResultsSeconds);
}

void Menu::LoadTheFirstLevel() {
    // After the last level the game goes round to level 1.
    if (!GameManager::IsGamePlay() || !SelectLevel(0)) return;
    if (LevelManager* levels = Levels()) levels->UpdateCurrentLevel(0);
}

void Menu::CloseWinFailPopupIfOpen() {
    if (IsShown(winFailPopup)) winFailPopup->OnClose();
}

// --- Calls from the game -----------------------------------------------------------------

void Menu::UpdateLevelText() {
    if (textCurrentLevel) textCurrentLevel->SetText(Engine::Format(Strings::LEVEL_TEXT_FORMAT, GameData::LevelIdDisplay()));
}

void Menu::SetForceInitLevelPopup() {
    if (levelPopup) levelPopup->Refresh();
}

void Menu::OnLockUI(bool isLocked) {
    // Kept in a field because ShadeGamePlayUI works out the tint from the lock and the overlay
    // together.
    uiLocked = isLocked;
    SetObjectActive(transparentLockUI, isLocked);
    ShadeGamePlayUI();
    Engine::Trace::Record(Engine::Trace::kState, {{"menu", "lockUI"}, {"locked", isLocked}});
}

void Menu::ShowImageOverlayUIGameplay(bool isShow) {
    // Comes before the early return, so the wallet hears of each call, while the tint and the
    // trace follow real changes only.
    if (Wallet::instance) Wallet::instance->SetOverlay(isShow);
    if (imageOverlayShown == isShow) return;  // the level asks on every release
    imageOverlayShown = isShow;
    ShadeGamePlayUI();
    Engine::Trace::Record(Engine::Trace::kState, {{"menu", "overlay"}, {"shown", isShow}});
}

// The playfield is what the player looks at while drawing, so only the
// in-game buttons recede; while the cats run they look as locked as they are.
void Menu::ShadeGamePlayUI() {
    if (!UIGamePlay) return;
    // The lock wins over the overlay. With both on, the tint is kLockedTint; releasing the lock
    // then gives kOverlayTint, and white returns once the overlay is off too.
    const Engine::Color tint = uiLocked ? kLockedTint : imageOverlayShown ? kOverlayTint : Engine::Color::White();
    Engine::Graphic::SetStateTintBelow(*UIGamePlay, tint);
}

void Menu::FadeInPanel(float value) {
    if (!panel) return;
    panel->SetActive(true);
    StopRoutine(panelFade);  // a fade-out under way must not hide the panel afterwards
    panelFade = StartRoutine(TaskUtil::FadeIn(panel->GetComponent<Engine::Image>(), value, kFadeSeconds));
}

void Menu::FadeOutPanelWait(float waitTime) {
    TaskUtil::Schedule(this, [this] { FadeOutPanel(); }, waitTime);
}

void Menu::FadeOutPanel() {
    if (!panel) return;
    StopRoutine(panelFade);
    // The panel is switched off only when the fade is complete, by which time it may be gone,
    // hence the weak copy. A FadeInPanel before that stops the routine.
    Engine::Weak<GameObject> cover = panel;
    panelFade = StartRoutine(TaskUtil::FadeOut(panel->GetComponent<Engine::Image>(), kFadeSeconds, [cover] {
        if (cover) cover->SetActive(false);
    }));
}

void Menu::ShowSkinUnlockPopupWhenSkip() {
    HideAllUI();
    if (skinSuggestPopup) {
        skinSuggestPopup->OnOpenSuggestWhenUnlock(SkinPopupSuggestType::WhenUnlockSkip);
        return;
    }
    // Without a suggestion popup the suggestion counts as closed at once, so the skip goes on.
    GameData::SkinPopupSuggestTypeCurrent = SkinPopupSuggestType::WhenUnlockSkip;
    // The suggestion type is set first so that listeners can read it. This Menu listens as well
    // while enabled: StartPlayAfterCheckSuggestSkin brings back the game UI that HideAllUI has
    // just hidden, unless the results are showing.
    Signals::Get<SkinSuggestPopupClosedEvent>().Dispatch();
}

void Menu::OnShowPopupNoAds() {
    if (noAdsPopup) noAdsPopup->Show({});
}

void Menu::OnActiveNewSkinClicked() { gate.Pass(Navigation::ActiveSkin); }

void Menu::OpenShopOnSkinPopup(bool useIconHome) {
    if (skinShopPopup) skinShopPopup->OnOpenShop(useIconHome);
}

void Menu::OpenNoConnectionPopup() {
    if (noConnectionPopup) noConnectionPopup->OnOpen();
}

void Menu::EnableButtonClickOnShopPopup() {
    if (skinShopPopup) skinShopPopup->EnableButtonClickOnShopPopup();
}

void Menu::OpenSkinShop() {
    if (skinShopPopup) {
        skinShopPopup->OnOpen();
    } else if (comingSoonPopup) {
        comingSoonPopup->OnOpenNotice();  // no shop: say so, without going round to level 1
    }
}

void Menu::OpenShop() {
    // The shop is opened through the skin-shop popup, so one missing popup takes both buttons to
    // the notice.
    if (skinShopPopup) {
        skinShopPopup->OnOpenShop(true);
    } else if (comingSoonPopup) {
        comingSoonPopup->OnOpenNotice();
    }
}

// --- Buttons and the gate ----------------------------------------------------------------

void Menu::OnPlayButtonClick() { gate.Pass(Navigation::StartGame); }

void Menu::OnButtonLobbyLevelListClicked() { CheckToShowIntersBeforeLevelListPopup(false); }

void Menu::OnSettingButtonClick() {
    // Taps are ignored while the entrance still animates the button, 0.75 s after the lobby shows.
    if ((intro && intro->isPlayingAnimShow) || !settingPopup) return;
    settingPopup->OnOpen();  // opens, or closes when shown
}

void Menu::OnSkinShopButtonClicked() { gate.Pass(Navigation::SkinShopPopup); }

void Menu::OnShopButtonClicked() { gate.Pass(Navigation::ShopPopup); }

void Menu::OnButtonGamePlayBackClicked() { gate.Pass(Navigation::BackToLevel); }

void Menu::OnRestartButtonClicked() { OnEndLevelRestartButtonClicked(false); }

void Menu::OnSkipButtonClicked() {
    if (GamePlayController* flow = Flow()) flow->OnSkipLevel();
}

void Menu::OnHintButtonClicked() {
    if (GamePlayController* flow = Flow()) flow->OnShowHint();
}

void Menu::OnEndLevelRestartButtonClicked(bool onWinFailPopup) {
    // The in-game button passes false and the results popup true. RestartCurrentLevel only
    // schedules the reload, so the results close while the panel is still fading in. After an ad,
    // the route in SetUpGate does the closing.
    gate.Pass(Navigation::RestartLevel, [this, onWinFailPopup] {
        RestartCurrentLevel();
        if (onWinFailPopup) CloseWinFailPopupIfOpen();
    });
}

void Menu::OnEndLevelNextButtonClicked() { gate.Pass(Navigation::NextLevel); }

void Menu::CheckToShowIntersBeforeLevelListPopup(bool closeWinFailPopup) {
    gate.Pass(Navigation::LevelPopup, [this, closeWinFailPopup] {
        OnShowLevelListPopup();
        if (closeWinFailPopup) CloseWinFailPopupIfOpen();
    });
}

void Menu::OnBackInLevelListPopup() {
    gate.Pass(Navigation::BackToHome, [this] { CloseLevelsWithBack(); });
}

void Menu::OnLevelListSelectLevelClicked(int lvId) {
    // Route actions take no arguments and may run after an ad, so the chosen id waits in a field
    // for OnPlayLevelFromLevelPopup.
    lvIdSelected = lvId;
    gate.Pass(Navigation::SelectLevel);
}

void Menu::OnBackInSkinShopPopup() {
    gate.Pass(Navigation::BackToHome, [this] { CloseSkinShopWithBack(); });
}

// The results pass the gate too, so an end-of-level ad comes before the popup and not on top of
// it.
void Menu::OnShowPopupWinLose() { gate.Pass(Navigation::EndGame); }

void Menu::OnFullscreenAdsHidden() { gate.OnAdHidden(); }

// --- Banner --------------------------------------------------------------------------------

void Menu::OnBannerLoaded() {
    // A banner that arrives during loading is not shown yet; the delayed ShowBannerAd from
    // StartShowLobby picks it up.
    if (IsLoadingFinished()) ShowBannerAd();
}

void Menu::ShowBannerAd() {
    if (IsTestApp()) return;  // a test build shows no banner
    Ads::AAdManager& ads = Ads::AdManagerFactory::GetAdManager();
    // With no banner ready nothing is shown, and the next BannerLoadedEvent tries again.
    if (ads.IsBannerAvailable()) ads.DisplayBannerAd();
}

void Menu::HideBannerAd() {
    if (IsTestApp()) return;
    Ads::AdManagerFactory::GetAdManager().HideBannerAd();
}

bool Menu::IsTestApp() const { return AppManager::TestAppMode(); }

// --- The gameplay flow controller ----------------------------------------------------------

GamePlayController* Menu::Flow() {
    // Looked up again whenever the handle is empty, so a controller that starts late or is
    // replaced is found. The result can still be null, and callers must check it.
    if (!gamePlayController) gamePlayController = GamePlayController::instance;
    return gamePlayController.Get();
}

void Menu::OnFullscreenAdsShown() { gate.OnAdShown(); }

void Menu::StartLevelFromTemplate(LevelTemplate levelTemplate, int levelId, bool shouldLogPlayEvent) {
    if (GamePlayController* flow = Flow()) flow->StartLevelWithTemplate(std::move(levelTemplate), levelId, shouldLogPlayEvent);
}

bool Menu::SelectLevel(int levelId) {
    GamePlayController* flow = Flow();
    // Without a controller this is false, the same as a refused level, so callers leave the
    // current level alone in both cases.
    return flow && flow->SelectLevel(levelId);
}

void Menu::ReloadLevelNow() {
    if (GamePlayController* flow = Flow()) flow->ReloadCurrentLevel();
}

void Menu::RemoveLevel() {
    if (GamePlayController* flow = Flow()) flow->RemoveLevel();
}

void Menu::ProcessNextLevel() {
    if (GamePlayController* flow = Flow()) flow->ProcessNextLevel();
}

}  // namespace Halvex::Plink
