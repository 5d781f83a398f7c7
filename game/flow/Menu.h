#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/core/Callback.h"
#include "game/core/LevelTemplate.h"
#include "game/flow/Navigation.h"

namespace Engine {
class Animator;
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Halvex::Plink {

class BannerLoadedEvent;
class CatSkinActivedEvent;
class ComingSoonPopup;
class FullscreenAdsHiddenEvent;
class FullscreenAdsShownEvent;
class GamePlayController;
class NoAdsPopup;
class NoConnectionPopup;
class Popup;
class ResetAllChooseItemButtonEvent;
class SettingPopup;
class SkinSuggestPopupClaimedEvent;
class SkinSuggestPopupClosedEvent;
class StartGamePlayEvent;
class UILevelsPopup;
class UISkeletonGraphic;

// The game's screen controller: the lobby with its entrance animation, the
// in-game buttons and level caption, the fade panel, and every popup's
// reference. Every navigation that may be preceded by an interstitial goes
// through the gate: it asks the gameplay flow controller whether an ad is
// due and, when one shows, holds the navigation in `navigation` until the
// full-screen ad is hidden.
//
// A brand-new player (highest level started is 1) goes straight into
// level 1; everyone else sees the lobby. Start-up waits for the end of
// loading (StartGamePlayEvent) unless loading has already finished.
class Menu final : public Engine::Component {
public:
    inline static Engine::Weak<Menu> instance;

    static constexpr float kFadeSeconds = 0.25f;        // the fade panel, each way
    static constexpr float kLevelChangeDelay = 0.25f;   // the change happens under the full panel
    static constexpr float kFadeOutWait = 0.5f;
    static constexpr float kStartShowLobbyWait = 0.5f;
    static constexpr float kAutoPlayWait = 1.0f;
    static constexpr float kBannerDelay = 1.0f;
    static constexpr float kButtonPopSeconds = 0.5f;
    static constexpr float kSettingButtonDelay = 0.25f;
    static constexpr float kCatRunInSeconds = 1.0f;
    static constexpr float kCatRunInFromX = 1000.0f;  // anchored x the cat runs in from
    static constexpr float kStartTextDelay = 0.75f;
    static constexpr float kStartTextSeconds = 1.0f;
    static constexpr float kStartTextPulseScale = 1.03f;
    static constexpr float kStartTextPulseSeconds = 0.75f;
    static constexpr float kSkinShopButtonDelay = 2.0f;
    static constexpr float kShopButtonDelay = 2.2f;
    static constexpr float kSideButtonSeconds = 1.0f;
    static constexpr float kShopAnimatorDelay = 2.5f;
    static constexpr int kSkinSuggestEvery = 5;  // the start-of-level suggestion at levels 3, 8, 13, ...
    static constexpr int kSkinSuggestAt = 3;

    // --- Editor fields ---------------------------------------------------------
    Engine::Weak<Engine::Camera> mainCamera;
    Engine::Weak<Engine::GameObject> bgFull;
    Engine::Weak<Engine::Image> imageOverlayUIGameplay;
    Engine::Weak<Engine::GameObject> UIMenu;
    Engine::Weak<Engine::GameObject> ButtonSettingGO;
    Engine::Weak<Engine::GameObject> ButtonPlayGO;
    Engine::Weak<Engine::GameObject> ButtonLstLevelGO;
    Engine::Weak<Engine::GameObject> startTextGO;
    Engine::Weak<UISkeletonGraphic> catOrange;
    Engine::Weak<UISkeletonGraphic> kittenOrange;
    Engine::Weak<Engine::RectTransform> rectButtonSkinShop;
    Engine::Weak<Engine::RectTransform> rectButtonShop;
    Engine::Weak<Engine::GameObject> buttonSkinShopNotiGO;
    Engine::Weak<Engine::Animator> animatorButtonShop;
    Engine::Weak<Engine::GameObject> ContentBuildStage;
    Engine::Weak<Engine::GameObject> UIGamePlay;
    Engine::Weak<Engine::GameObject> UILoadingGO;
    Engine::Weak<Popup> winFailPopup;
    Engine::Weak<ComingSoonPopup> comingSoonPopup;
    Engine::Weak<SettingPopup> settingPopup;
    Engine::Weak<Popup> skinShopPopup;
    Engine::Weak<Popup> skinSuggestPopup;
    Engine::Weak<NoConnectionPopup> noConnectionPopup;
    Engine::Weak<NoAdsPopup> noAdsPopup;
    Engine::Weak<UILevelsPopup> levelPopup;
    Engine::Weak<Engine::GameObject> panel;  // the fade panel, with an image
    Engine::Weak<Engine::GameObject> transparentLockUI;
    Engine::Weak<Engine::Text> textCurrentLevel;
    Engine::Weak<Engine::GameObject> textMissingHintGO;  // test label for a level without a hint

    // --- Run-time state ----------------------------------------------------------
    bool isPlayingAnimShow = false;  // the entrance animation runs: the settings button waits
    Engine::Tween tweenerStartText;
    int availableLevelId = -1;  // what the play button starts
    LevelTemplate availableLevelTemplate;
    Navigation navigation = Navigation::NoWhere;
    Engine::Weak<GamePlayController> gamePlayController;
    int lvIdSelected = -1;
    bool hasFirstStarted = false;
    bool hasAnimButSkinShop = true;  // the side buttons have not slid in yet
    int uiMainShowNum = 0;
    Engine::Vec2 startPosOfButSkinShop;
    Engine::Vec2 startPosOfButShop;
    // Mirrors of the overlay and lock for level play and its tests.
    bool imageOverlayShown = false;
    bool uiLocked = false;

    // --- Button bindings ---------------------------------------------------------
    void OnPlayButtonClick();
    void OnButtonLobbyLevelListClicked();
    void OnSettingButtonClick();
    void OnSkinShopButtonClicked();
    void OnShopButtonClicked();
    void OnButtonGamePlayBackClicked();
    void OnRestartButtonClicked();
    void OnSkipButtonClicked();
    void OnHintButtonClicked();

    // --- Called by other parts of the game ------------------------------------------
    void UpdateLevelText();
    void SetForceInitLevelPopup();
    void OnLockUI(bool isLocked);
    void ShowImageOverlayUIGameplay(bool isShow);
    void FadeInPanel(float value);
    void FadeOutPanelWait(float waitTime);
    void FadeOutPanel();
    void OnShowGame();
    void HideAllUI();
    void OnShowPopupWinLose();
    void ShowSkinUnlockPopupWhenSkip();
    void OnShowPopupNoAds();
    void OnActiveNewSkinClicked();
    void OpenShopOnSkinPopup(bool useIconHome);
    void OpenNoConnectionPopup();
    void EnableButtonClickOnShopPopup();
    void OnEndLevelRestartButtonClicked(bool onWinFailPopup);
    void OnEndLevelNextButtonClicked();
    void CheckToShowIntersBeforeLevelListPopup(bool closeWinFailPopup);
    void OnBackInLevelListPopup();
    void OnLevelListSelectLevelClicked(int lvId);
    void BackToMainFromOtherPopup();
    void OnBackInSkinShopPopup();
    void OnShowLevelListPopup();
    void LoadTheFirstLevel();

    // --- The lobby -----------------------------------------------------------------
    void StartGamePlay();
    void OnShowMain();
    void LoadLastProcessingLevel();
    void ResetMainMenu();
    void ShowAnimMenu();
    void StartAnimationFirst();
    void StartAnimationMain();
    void UpdateAnimSkin();
    void ShowButtonSkinShop();
    void ShowButtonShop();
    void RefreshNotiInButtonSkinShop();
    void RefreshAnimatorButtonShop();
    bool HasShowSkinSuggest();
    void StartPlayAfterCheckSuggestSkin();
    void OnPlayLevelFromLevelPopup();
    void RestartCurrentLevel();
    void ReloadCurrentLevel();
    void DoStartPlay();
    void DoBackToHome();
    void DoShowPopupWinLose();
    void StartPlayLevel();
    void OnFullscreenAdsHidden();
    void OnBannerLoaded();
    void ShowBannerAd();
    void HideBannerAd();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<Menu>(); }

private:
    Engine::Routine WaitToStart();
    Engine::Routine StartShowLobby();
    Engine::Routine AutoPlayOnFirstOpenGame();

    // The interstitial gate: runs `withoutAd` at once unless an ad is due
    // and shows; then the navigation waits for OnFullscreenAdsHidden.
    void PassGate(Navigation value, const Callback& withoutAd);
    // What a navigation does once its interstitial has closed.
    void RunAfterAd(Navigation value);

    // The gameplay flow controller's part, in one place.
    GamePlayController* Flow();
    bool IsIntersAdsEligible(Navigation pending);
    bool ShowInterstitialAd(Navigation value);
    void UpdateTotalIntersAds();
    void StartLevelFromTemplate(LevelTemplate levelTemplate, int levelId, bool shouldLogPlayEvent);
    bool SelectLevel(int levelId);
    void ReloadLevelNow();
    void RemoveLevel();
    void ProcessNextLevel();

    void CloseWinFailPopupIfOpen();
    void CloseLevelsWithBack();
    void OpenSkinShop();
    void OnResetAllChooseItemButton();
    void OnFullscreenAdsShown();
    // Without a results popup the attempt goes straight on: the next level
    // after a win, the same one again after a loss.
    void GoOnWithoutResults();
    void HideStartTextPulse();
    bool IsTestApp() const;
    void HookLevelManager();

    bool fullscreenAdShown = false;  // set by FullscreenAdsShownEvent: a show request found an ad
    bool isStartingPlay = false;  // the play button's level starts under the fade
    Engine::RoutineHandle panelFade;
    BannerLoadedEvent* bannerLoadedEvent = nullptr;
    ResetAllChooseItemButtonEvent* resetAllChooseItemButtonEvent = nullptr;
    StartGamePlayEvent* startGamePlayEvent = nullptr;
    FullscreenAdsHiddenEvent* fullscreenAdsHiddenEvent = nullptr;
    FullscreenAdsShownEvent* fullscreenAdsShownEvent = nullptr;
    CatSkinActivedEvent* catSkinActivedEvent = nullptr;
    SkinSuggestPopupClaimedEvent* skinSuggestPopupClaimedEvent = nullptr;
    SkinSuggestPopupClosedEvent* skinSuggestPopupClosedEvent = nullptr;
};

}  // namespace Halvex::Plink
