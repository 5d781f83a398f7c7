#include "game/flow/Menu.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UiTween.h"
#include "game/core/Const.h"
#include "game/core/Events.h"
#include "game/core/Keys.h"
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
#include "game/services/GameAnalytics.h"
#include "game/ui/ComingSoonPopup.h"
#include "game/ui/NoAdsPopup.h"
#include "game/ui/NoConnectionPopup.h"
#include "game/ui/Popup.h"
#include "game/ui/SettingPopup.h"
#include "game/ui/UILevelsPopup.h"
#include "game/ui/UISkeletonGraphic.h"

namespace Halvex::Plink {

namespace {

using Engine::GameObject;

// The lobby's skeleton animations, all on track 0.
constexpr std::string_view kCatRun = "run";
constexpr std::string_view kCatIdle = "idle";
constexpr std::string_view kCatPickUp = "gap.meo.con";
constexpr std::string_view kKittenIdle = "idle";
constexpr std::string_view kKittenPickedUp = "me.gap.len";
constexpr std::string_view kKittenHeldIdle = "me.gap.len.idle";
constexpr std::string_view kDefaultOrangeSkin = "orange";

void SetActive(const Engine::Weak<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetScale(const Engine::Weak<GameObject>& object, float scale) {
    if (object) object->transform().SetLocalScale({scale, scale, 1.0f});
}

// A popup's object is active and its component enabled.
bool IsShown(const Engine::Weak<Popup>& popup) { return popup && popup->isActiveAndEnabled(); }

void Play(const Engine::Weak<UISkeletonGraphic>& skeleton, std::string_view animation, bool loop) {
    if (skeleton) skeleton->AnimationState().SetAnimation(0, animation, loop);
}

LevelManager* Levels() { return LevelManager::instance.Get(); }

bool IsLoadingFinished() { return AppManager::Instance && AppManager::Instance->IsLoadingFinished(); }

}  // namespace

// --- Life ----------------------------------------------------------------------------

void Menu::Awake() {
    instance = this;
    availableLevelId = -1;
    availableLevelTemplate.reset();
    uiMainShowNum = 0;
    SetActive(UIGamePlay, false);
    SetActive(UIMenu, false);
    SetActive(bgFull, false);
    for (Popup* popup : {winFailPopup.Get(), static_cast<Popup*>(levelPopup.Get()),
                         static_cast<Popup*>(comingSoonPopup.Get())}) {
        if (popup) popup->gameObject().SetActive(false);
    }
    if (settingPopup) settingPopup->Init();
    SetActive(transparentLockUI, false);
    SetActive(textMissingHintGO, false);
}

void Menu::Start() {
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
    SetActive(ContentBuildStage, building);
    if (!gamePlayController) gamePlayController = GamePlayController::instance;
    HookLevelManager();
    navigation = Navigation::NoWhere;
    if (IsLoadingFinished()) StartGamePlay();
}

void Menu::OnEnable() {
    bannerLoadedEvent = &Signals::Get<BannerLoadedEvent>();
    resetAllChooseItemButtonEvent = &Signals::Get<ResetAllChooseItemButtonEvent>();
    startGamePlayEvent = &Signals::Get<StartGamePlayEvent>();
    fullscreenAdsHiddenEvent = &Signals::Get<FullscreenAdsHiddenEvent>();
    fullscreenAdsShownEvent = &Signals::Get<FullscreenAdsShownEvent>();
    catSkinActivedEvent = &Signals::Get<CatSkinActivedEvent>();
    skinSuggestPopupClaimedEvent = &Signals::Get<SkinSuggestPopupClaimedEvent>();
    skinSuggestPopupClosedEvent = &Signals::Get<SkinSuggestPopupClosedEvent>();
    bannerLoadedEvent->AddListener(this, &Menu::OnBannerLoaded);
    resetAllChooseItemButtonEvent->AddListener(this, &Menu::OnResetAllChooseItemButton);
    startGamePlayEvent->AddListener(this, &Menu::StartGamePlay);
    fullscreenAdsHiddenEvent->AddListener(this, &Menu::OnFullscreenAdsHidden);
    fullscreenAdsShownEvent->AddListener(this, &Menu::OnFullscreenAdsShown);
    catSkinActivedEvent->AddListener(this, &Menu::UpdateAnimSkin);
    skinSuggestPopupClaimedEvent->AddListener(this, &Menu::StartPlayAfterCheckSuggestSkin);
    skinSuggestPopupClosedEvent->AddListener(this, &Menu::StartPlayAfterCheckSuggestSkin);
}

void Menu::OnDisable() {
    if (bannerLoadedEvent) bannerLoadedEvent->RemoveListener(this, &Menu::OnBannerLoaded);
    if (resetAllChooseItemButtonEvent) {
        resetAllChooseItemButtonEvent->RemoveListener(this, &Menu::OnResetAllChooseItemButton);
    }
    if (startGamePlayEvent) startGamePlayEvent->RemoveListener(this, &Menu::StartGamePlay);
    if (fullscreenAdsHiddenEvent) fullscreenAdsHiddenEvent->RemoveListener(this, &Menu::OnFullscreenAdsHidden);
    if (fullscreenAdsShownEvent) fullscreenAdsShownEvent->RemoveListener(this, &Menu::OnFullscreenAdsShown);
    if (catSkinActivedEvent) catSkinActivedEvent->RemoveListener(this, &Menu::UpdateAnimSkin);
    if (skinSuggestPopupClaimedEvent) {
        skinSuggestPopupClaimedEvent->RemoveListener(this, &Menu::StartPlayAfterCheckSuggestSkin);
    }
    if (skinSuggestPopupClosedEvent) {
        skinSuggestPopupClosedEvent->RemoveListener(this, &Menu::StartPlayAfterCheckSuggestSkin);
    }
}

void Menu::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void Menu::HookLevelManager() {
    LevelManager* levels = Levels();
    if (!levels) return;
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
    // Once; and only with a lobby to show: a bare Menu (the scene's stand-in,
    // level tests) only answers the calls level play makes.
    if (hasFirstStarted || !UIMenu) return;
    hasFirstStarted = true;
    SetActive(UILoadingGO, true);
    StartRoutine(StartShowLobby());
    Ads::AdManagerFactory::GetAdManager().PreloadAds();
}

Engine::Routine Menu::StartShowLobby() {
    co_await Engine::Wait{kStartShowLobbyWait};
    if (GameManager* game = GameManager::Instance.Get()) game->currentState = GameState::GamePlay;
    if (GameData::UserLevelMax() == 1) {
        StartRoutine(AutoPlayOnFirstOpenGame());  // a brand-new player plays at once
    } else {
        SetActive(UILoadingGO, false);
        SetActive(bgFull, true);
        OnShowMain();
        ShowButtonSkinShop();
        ShowButtonShop();
    }
    TaskUtil::Schedule(this, [this] { ShowBannerAd(); }, kBannerDelay);
}

Engine::Routine Menu::AutoPlayOnFirstOpenGame() {
    LoadLastProcessingLevel();
    co_await Engine::Wait{kAutoPlayWait};
    if (LevelManager* levels = Levels()) levels->UpdateCurrentLevel(availableLevelId);
    LevelTemplate levelTemplate = std::move(availableLevelTemplate);
    availableLevelTemplate.reset();
    if (levelTemplate) {
        StartLevelFromTemplate(std::move(levelTemplate), availableLevelId, true);
    } else {
        SelectLevel(availableLevelId);  // no level to start: says so with the coming-soon popup
    }
    StartPlayLevel();
}

void Menu::OnShowMain() {
    isStartingPlay = false;  // a start that never came (its routine stopped) must not block play
    SetActive(UIGamePlay, false);
    if (Wallet::instance) SetActive(Wallet::instance->headerCoinGO, false);
    // The lobby is UIMenu over its background, also when it comes back from the levels list.
    SetActive(bgFull, true);
    LoadLastProcessingLevel();
    ResetMainMenu();
    ShowAnimMenu();
    // skinShopPopup.InitData(): the skin shop is not in the game yet.
    RefreshNotiInButtonSkinShop();
    RefreshAnimatorButtonShop();
    if (GamePlayController* flow = Flow()) flow->OnGoToLobby();  // forgets the current level
}

void Menu::BackToMainFromOtherPopup() {
    OnShowMain();
    if (hasAnimButSkinShop) {
        ShowButtonSkinShop();
        ShowButtonShop();
    }
    // The play button continues the level last played, not the furthest one.
    availableLevelId = GameData::levelData.Current;
    availableLevelTemplate = Utils::LoadLevelTemplate(availableLevelId);
    RefreshAnimatorButtonShop();
}

void Menu::LoadLastProcessingLevel() {
    if (availableLevelTemplate) return;
    availableLevelId = GameData::levelData.LastProcessing;
    availableLevelTemplate = Utils::LoadLevelTemplate(availableLevelId);
    if (availableLevelTemplate) return;
    // The furthest level may lie past the catalogue: fall back to the one before, then to the first.
    if (availableLevelId > 0) {
        availableLevelTemplate = Utils::LoadLevelTemplate(availableLevelId - 1);
        if (availableLevelTemplate) {
            --availableLevelId;
            return;
        }
    }
    availableLevelId = 0;
    availableLevelTemplate = Utils::LoadLevelTemplate(0);
}

void Menu::ResetMainMenu() {
    SetScale(ButtonSettingGO, 1.0f);
    SetScale(ButtonLstLevelGO, 0.0f);
    SetScale(ButtonPlayGO, 0.0f);
    SetScale(startTextGO, 1.0f);
}

void Menu::ShowAnimMenu() {
    SetActive(UIMenu, true);
    isPlayingAnimShow = true;
    if (ButtonSettingGO) {
        Engine::Tw::KillTweensOf(ButtonSettingGO.Get());
        Engine::Tw::Scale(ButtonSettingGO->transform(), 1.0f, kButtonPopSeconds)
            .SetDelay(kSettingButtonDelay)
            .SetEase(Engine::Ease::OutBack)
            .OnComplete([this] { isPlayingAnimShow = false; });
    } else {
        isPlayingAnimShow = false;
    }
    ++uiMainShowNum;
    if (uiMainShowNum == 1) {
        StartAnimationFirst();  // only the first showing has the cat run in
    } else {
        StartAnimationMain();
    }
}

void Menu::StartAnimationFirst() {
    UpdateAnimSkin();
    UISkeletonGraphic* cat = catOrange.Get();
    if (!cat) {
        StartAnimationMain();
        return;
    }
    Engine::RectTransform& rect = Engine::RectTransform::Of(cat->gameObject());
    const float homeX = rect.anchoredPosition().x;
    rect.SetAnchoredPosition({kCatRunInFromX, rect.anchoredPosition().y});
    Play(catOrange, kCatRun, true);
    Play(kittenOrange, kKittenIdle, true);
    Engine::Tw::AnchorPosX(rect, homeX, kCatRunInSeconds).OnComplete([this] {
        Play(catOrange, kCatPickUp, false);
        Play(kittenOrange, kKittenPickedUp, false);
        TaskUtil::Schedule(this, [this] { StartAnimationMain(); }, Const::TimeOfAnimPickup);
    });
}

void Menu::StartAnimationMain() {
    for (const Engine::Weak<GameObject>* button : {&ButtonLstLevelGO, &ButtonPlayGO}) {
        if (!*button) continue;
        (*button)->SetActive(true);
        Engine::Tw::KillTweensOf(button->Get());
        Engine::Tw::Scale((*button)->transform(), 1.0f, kButtonPopSeconds).SetEase(Engine::Ease::OutBack);
    }
    if (startTextGO) {
        HideStartTextPulse();
        Engine::Tw::Scale(startTextGO->transform(), 1.0f, kStartTextSeconds)
            .SetDelay(kStartTextDelay)
            .SetEase(Engine::Ease::OutBack)
            .OnComplete([this] {
                if (!startTextGO) return;
                tweenerStartText = Engine::Tw::Scale(startTextGO->transform(), kStartTextPulseScale, kStartTextPulseSeconds)
                                       .SetLoops(-1, Engine::LoopType::Yoyo)
                                       .SetEase(Engine::Ease::Linear);
            });
    }
    Play(catOrange, kCatIdle, true);
    Play(kittenOrange, kKittenHeldIdle, true);
}

void Menu::UpdateAnimSkin() {
    // SkinController's current orange-cat skin: until the skin catalogue is in
    // the game, the stored skin of the orange cat, else the plain orange one.
    const std::string skin = GameData::GetSkinName(Keys::SkinCatOrangeKey, kDefaultOrangeSkin);
    for (UISkeletonGraphic* skeleton : {catOrange.Get(), kittenOrange.Get()}) {
        if (!skeleton) continue;
        skeleton->Initialize();
        skeleton->Skeleton().SetSkin(skin);
        skeleton->Skeleton().SetSlotsToSetupPose();
        skeleton->Apply();
    }
}

void Menu::ShowButtonSkinShop() {
    hasAnimButSkinShop = false;
    Engine::RectTransform* rect = rectButtonSkinShop.Get();
    if (!rect) return;
    startPosOfButSkinShop = rect->anchoredPosition();
    // From the mirrored side, off the screen's edge it is anchored to.
    rect->SetAnchoredPosition({-startPosOfButSkinShop.x, startPosOfButSkinShop.y});
    Engine::Tw::AnchorPosX(*rect, startPosOfButSkinShop.x, kSideButtonSeconds)
        .SetDelay(kSkinShopButtonDelay)
        .SetEase(Engine::Ease::OutBack);
}

void Menu::ShowButtonShop() {
    Engine::RectTransform* rect = rectButtonShop.Get();
    if (!rect) return;
    startPosOfButShop = rect->anchoredPosition();
    rect->SetAnchoredPosition({-startPosOfButShop.x, startPosOfButShop.y});
    Engine::Tw::AnchorPosX(*rect, startPosOfButShop.x, kSideButtonSeconds)
        .SetDelay(kShopButtonDelay)
        .SetEase(Engine::Ease::OutBack);
}

void Menu::RefreshNotiInButtonSkinShop() {
    if (hasAnimButSkinShop) {
        SetActive(buttonSkinShopNotiGO, true);
        return;
    }
    if (Engine::RectTransform* rect = rectButtonSkinShop.Get()) {
        Engine::Tw::KillTweensOf(rect);  // a slide-in still running ends where it would have
        rect->SetAnchoredPosition(startPosOfButSkinShop);
    }
    // The skin shop's HasNotiInTab(): no skin shop yet, so nothing new to point at.
    SetActive(buttonSkinShopNotiGO, false);
}

void Menu::RefreshAnimatorButtonShop() {
    Engine::Animator* animator = animatorButtonShop.Get();
    if (!animator) return;
    if (Wallet::instance && Wallet::instance->HasTimeCounter()) {
        animator->SetEnabled(false);  // no free coins to draw attention to yet
        return;
    }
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
    HideStartTextPulse();
    SetActive(UIMenu, false);
    SetActive(bgFull, false);
    const int number = GameData::LevelIdDisplay();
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
    // The suggestion popup's HasSuggestNewSkin(): without the skin catalogue
    // there is no skin to suggest, so the popup never interrupts a start yet.
    const bool hasCandidate = false;
    if (!skinSuggestPopup || !hasCandidate) return false;
    skinSuggestPopup->OnOpen();  // OnOpenSuggestWhenStartPlay() once the popup exists
    GameData::SetSkinSuggestLevel(number);
    return true;
}

void Menu::StartPlayAfterCheckSuggestSkin() {
    if (IsShown(winFailPopup)) return;  // the results come first
    SetActive(UIGamePlay, true);
    UpdateLevelText();
    GameData::DoPlaying();
}

void Menu::HideAllUI() {
    HideStartTextPulse();
    SetActive(UIMenu, false);
    SetActive(UIGamePlay, false);
}

void Menu::StartPlayLevel() {
    isStartingPlay = false;
    if (UILoadingGO && UILoadingGO->activeSelf()) UILoadingGO->SetActive(false);
}

void Menu::DoStartPlay() {
    if (isStartingPlay) return;  // a second tap before the level is up
    isStartingPlay = true;
    LoadLastProcessingLevel();
    FadeInPanel(1.0f);
    if (LevelManager* levels = Levels()) levels->UpdateCurrentLevel(availableLevelId);
    TaskUtil::Schedule(
        this,
        [this] {
            LevelTemplate levelTemplate = std::move(availableLevelTemplate);
            availableLevelTemplate.reset();
            if (levelTemplate) {
                StartLevelFromTemplate(std::move(levelTemplate), availableLevelId, true);
            } else {
                SelectLevel(availableLevelId);
            }
            StartPlayLevel();
        },
        kLevelChangeDelay);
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
    if (!levelPopup->IsInitiated() && Levels()) levelPopup->InitData(Levels()->Levels());
    levelPopup->OnOpen();
}

void Menu::OnPlayLevelFromLevelPopup() {
    if (lvIdSelected < 0 || !SelectLevel(lvIdSelected)) return;
    if (LevelManager* levels = Levels()) levels->UpdateCurrentLevel(lvIdSelected);
    if (levelPopup) levelPopup->OnClose();
}

void Menu::RestartCurrentLevel() {
    FadeInPanel(1.0f);
    TaskUtil::Schedule(
        this,
        [this] {
            const int current = GameData::levelData.Current;
            Analytics::GameAnalytics::SendLevelResetToAttribution(current, GameData::GetNumPlayed(current));
            ReloadLevelNow();
        },
        kLevelChangeDelay);
    FadeOutPanelWait(kFadeOutWait);
}

void Menu::ReloadCurrentLevel() {
    FadeInPanel(1.0f);
    TaskUtil::Schedule(this, [this] { ReloadLevelNow(); }, kLevelChangeDelay);
    FadeOutPanelWait(kFadeOutWait);
}

void Menu::DoBackToHome() {
    if (levelPopup && levelPopup->IsOpening()) {
        CloseLevelsWithBack();
    }
    if (skinShopPopup && skinShopPopup->IsOpening()) {
        skinShopPopup->OnClose();
        RefreshNotiInButtonSkinShop();
    }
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
    OnLockUI(false);
}

void Menu::GoOnWithoutResults() {
    constexpr float kResultsSeconds = 2.0f;  // as long as a results screen would show
    TaskUtil::Schedule(
        this,
        [this] {
            GamePlayController* flow = Flow();
            if (!flow) return;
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

void Menu::HideStartTextPulse() {
    tweenerStartText.Kill();
    // The start text's pop-in would start the pulse again when it ends.
    if (startTextGO) Engine::Tw::KillTweensOf(startTextGO.Get());
}

// --- Calls from the game -----------------------------------------------------------------

void Menu::UpdateLevelText() {
    if (textCurrentLevel) textCurrentLevel->SetText(Engine::Format(Strings::LEVEL_TEXT_FORMAT, GameData::LevelIdDisplay()));
}

void Menu::SetForceInitLevelPopup() {
    if (levelPopup) levelPopup->Refresh();
}

void Menu::OnLockUI(bool isLocked) {
    uiLocked = isLocked;
    SetActive(transparentLockUI, isLocked);
    Engine::Trace::Record(Engine::Trace::kState, {{"menu", "lockUI"}, {"locked", isLocked}});
}

void Menu::ShowImageOverlayUIGameplay(bool isShow) {
    if (imageOverlayUIGameplay) imageOverlayUIGameplay->gameObject().SetActive(isShow);
    if (Wallet::instance) Wallet::instance->SetOverlay(isShow);
    if (imageOverlayShown == isShow) return;  // the level asks on every release
    imageOverlayShown = isShow;
    Engine::Trace::Record(Engine::Trace::kState, {{"menu", "overlay"}, {"shown", isShow}});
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
    Engine::Weak<GameObject> cover = panel;
    panelFade = StartRoutine(TaskUtil::FadeOut(panel->GetComponent<Engine::Image>(), kFadeSeconds, [cover] {
        if (cover) cover->SetActive(false);
    }));
}

void Menu::ShowSkinUnlockPopupWhenSkip() {
    HideAllUI();
    // skinSuggestPopup.OnOpenSuggestWhenUnlock(WhenUnlockSkip): until the
    // suggestion popup exists, it counts as closed at once, so the skip goes on.
    GameData::SkinPopupSuggestTypeCurrent = SkinPopupSuggestType::WhenUnlockSkip;
    Signals::Get<SkinSuggestPopupClosedEvent>().Dispatch();
}

void Menu::OnShowPopupNoAds() {
    if (noAdsPopup) noAdsPopup->Show({});
}

void Menu::OnActiveNewSkinClicked() {
    PassGate(Navigation::ActiveSkin, [] {
        // SkinController.OnActiveNewSkin(): not in the game yet.
    });
}

void Menu::OpenShopOnSkinPopup(bool /*useIconHome*/) { OpenSkinShop(); }

void Menu::OpenNoConnectionPopup() {
    if (noConnectionPopup) noConnectionPopup->OnOpen();
}

void Menu::EnableButtonClickOnShopPopup() {
    // Forwards to the skin shop's coin tab once it exists.
}

void Menu::OpenSkinShop() {
    if (skinShopPopup) {
        skinShopPopup->OnOpen();
    } else if (comingSoonPopup) {
        comingSoonPopup->OnOpenNotice();  // no shop yet: say so, without going round to level 1
    }
}

// --- Buttons and the gate ----------------------------------------------------------------

void Menu::OnPlayButtonClick() {
    PassGate(Navigation::StartGame, [this] { DoStartPlay(); });
}

void Menu::OnButtonLobbyLevelListClicked() { CheckToShowIntersBeforeLevelListPopup(false); }

void Menu::OnSettingButtonClick() {
    if (isPlayingAnimShow || !settingPopup) return;
    settingPopup->OnOpen();  // opens, or closes when shown
}

void Menu::OnSkinShopButtonClicked() {
    PassGate(Navigation::SkinShopPopup, [this] { OpenSkinShop(); });
}

void Menu::OnShopButtonClicked() {
    // skinShopPopup.OnOpenShop(true) once the shop exists.
    PassGate(Navigation::ShopPopup, [this] { OpenSkinShop(); });
}

void Menu::OnButtonGamePlayBackClicked() {
    PassGate(Navigation::BackToLevel, [this] { OnShowLevelListPopup(); });
}

void Menu::OnRestartButtonClicked() { OnEndLevelRestartButtonClicked(false); }

void Menu::OnSkipButtonClicked() {
    if (GamePlayController* flow = Flow()) flow->OnSkipLevel();
}

void Menu::OnHintButtonClicked() {
    if (GamePlayController* flow = Flow()) flow->OnShowHint();
}

void Menu::OnEndLevelRestartButtonClicked(bool onWinFailPopup) {
    PassGate(Navigation::RestartLevel, [this, onWinFailPopup] {
        RestartCurrentLevel();
        if (onWinFailPopup) CloseWinFailPopupIfOpen();
    });
}

void Menu::OnEndLevelNextButtonClicked() {
    PassGate(Navigation::NextLevel, [this] {
        ProcessNextLevel();
        CloseWinFailPopupIfOpen();
    });
}

void Menu::CheckToShowIntersBeforeLevelListPopup(bool closeWinFailPopup) {
    PassGate(Navigation::LevelPopup, [this, closeWinFailPopup] {
        OnShowLevelListPopup();
        if (closeWinFailPopup) CloseWinFailPopupIfOpen();
    });
}

void Menu::OnBackInLevelListPopup() {
    PassGate(Navigation::BackToHome, [this] { CloseLevelsWithBack(); });
}

void Menu::OnLevelListSelectLevelClicked(int lvId) {
    lvIdSelected = lvId;
    PassGate(Navigation::SelectLevel, [this] { OnPlayLevelFromLevelPopup(); });
}

void Menu::OnBackInSkinShopPopup() {
    PassGate(Navigation::BackToHome, [this] {
        if (skinShopPopup) skinShopPopup->OnClose();
        RefreshNotiInButtonSkinShop();
    });
}

void Menu::OnShowPopupWinLose() {
    PassGate(Navigation::EndGame, [this] { DoShowPopupWinLose(); });
}

void Menu::PassGate(Navigation value, const Callback& withoutAd) {
    // Asked with what is pending now: while one navigation waits for its ad, no second ad is due.
    if (!IsIntersAdsEligible(navigation)) {
        withoutAd();
        return;
    }
    navigation = value;
    if (ShowInterstitialAd(value)) return;  // the hidden event runs the navigation
    // Refused at once: no hidden event will come, so go on now, unless the
    // ad manager already said "hidden" while refusing and it has run.
    if (navigation != value) return;
    navigation = Navigation::NoWhere;
    withoutAd();
}

void Menu::OnFullscreenAdsHidden() {
    if (navigation == Navigation::NoWhere) return;  // a rewarded or app-open ad: nothing was waiting
    const Navigation waiting = navigation;
    navigation = Navigation::NoWhere;  // before the action, which may pass the gate again
    RunAfterAd(waiting);
    UpdateTotalIntersAds();
}

void Menu::RunAfterAd(Navigation value) {
    switch (value) {
        case Navigation::RestartLevel:
            RestartCurrentLevel();
            CloseWinFailPopupIfOpen();
            break;
        case Navigation::BackToLevel: OnShowLevelListPopup(); break;
        case Navigation::NextLevel:
            ProcessNextLevel();
            CloseWinFailPopupIfOpen();
            break;
        case Navigation::BackToHome: DoBackToHome(); break;
        case Navigation::LevelPopup:
            OnShowLevelListPopup();
            CloseWinFailPopupIfOpen();
            break;
        case Navigation::SelectLevel: OnPlayLevelFromLevelPopup(); break;
        case Navigation::EndGame: DoShowPopupWinLose(); break;
        case Navigation::StartGame: DoStartPlay(); break;
        case Navigation::SkinShopPopup:
        case Navigation::ShopPopup: OpenSkinShop(); break;
        case Navigation::ActiveSkin:
            // SkinController.OnActiveNewSkin(): not in the game yet.
            break;
        case Navigation::NoWhere: break;
    }
}

// --- Banner --------------------------------------------------------------------------------

void Menu::OnBannerLoaded() {
    if (IsLoadingFinished()) ShowBannerAd();
}

void Menu::ShowBannerAd() {
    if (IsTestApp()) return;  // a test build shows no banner
    Ads::AAdManager& ads = Ads::AdManagerFactory::GetAdManager();
    if (ads.IsBannerAvailable()) ads.DisplayBannerAd();
}

void Menu::HideBannerAd() {
    if (IsTestApp()) return;
    Ads::AdManagerFactory::GetAdManager().HideBannerAd();
}

bool Menu::IsTestApp() const { return AppManager::TestAppMode(); }

// --- The gameplay flow controller ----------------------------------------------------------

GamePlayController* Menu::Flow() {
    if (!gamePlayController) gamePlayController = GamePlayController::instance;
    return gamePlayController.Get();
}

bool Menu::IsIntersAdsEligible(Navigation pending) {
    GamePlayController* flow = Flow();
    return flow && flow->IsIntersAdsEligible(pending);
}

bool Menu::ShowInterstitialAd(Navigation value) {
    GamePlayController* flow = Flow();
    if (!flow) return false;
    // The ad managers say FullscreenAdsShownEvent right after a request that found an ad.
    fullscreenAdShown = false;
    flow->ShowInterstitialAd(value);
    return fullscreenAdShown;
}

void Menu::OnFullscreenAdsShown() { fullscreenAdShown = true; }

void Menu::UpdateTotalIntersAds() {
    if (GamePlayController* flow = Flow()) flow->UpdateTotalIntersAds();
}

void Menu::StartLevelFromTemplate(LevelTemplate levelTemplate, int levelId, bool shouldLogPlayEvent) {
    if (GamePlayController* flow = Flow()) flow->StartLevelWithTemplate(std::move(levelTemplate), levelId, shouldLogPlayEvent);
}

bool Menu::SelectLevel(int levelId) {
    GamePlayController* flow = Flow();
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
