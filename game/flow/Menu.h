#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/core/BusSubscriptions.h"
#include "game/core/Callback.h"
#include "game/core/LevelTemplate.h"
#include "game/flow/InterstitialGate.h"
#include "game/flow/Navigation.h"

namespace Engine {
class Animator;
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Halvex::Plink {

class ComingSoonPopup;
class GamePlayController;
class LobbyIntro;
class NoAdsPopup;
class NoConnectionPopup;
class Popup;
class SettingPopup;
class UILevelsPopup;
class UISkeletonGraphic;
class UISkinShopPopup;
class UISkinSuggestPopup;

// The game's screen controller: the lobby, the in-game buttons and level
// caption, the fade panel, and every popup's reference. The lobby's entrance
// is its LobbyIntro's. Every navigation that may be preceded by an
// interstitial goes through the gate (InterstitialGate), which asks the
// gameplay flow controller whether an ad is due and holds the navigation
// until the full-screen ad is hidden.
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
    static constexpr float kShopAnimatorDelay = 2.5f;
    static constexpr int kSkinSuggestEvery = 5;  // the start-of-level suggestion at levels 3, 8, 13, ...
    static constexpr int kSkinSuggestAt = 3;
    // State tints of the in-game buttons: darker while a line is drawn,
    // grey and faded while locked.
    static constexpr Engine::Color kOverlayTint{0.55f, 0.55f, 0.55f, 1.0f};
    static constexpr Engine::Color kLockedTint{0.8f, 0.8f, 0.8f, 0.5f};

    // --- Editor fields ---------------------------------------------------------
    Engine::Weak<Engine::Camera> mainCamera;
    Engine::Weak<Engine::GameObject> bgFull;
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
    Engine::Weak<UISkinShopPopup> skinShopPopup;
    Engine::Weak<UISkinSuggestPopup> skinSuggestPopup;
    Engine::Weak<NoConnectionPopup> noConnectionPopup;
    Engine::Weak<NoAdsPopup> noAdsPopup;
    Engine::Weak<UILevelsPopup> levelPopup;
    Engine::Weak<Engine::GameObject> panel;  // the fade panel, with an image
    Engine::Weak<Engine::GameObject> transparentLockUI;
    Engine::Weak<Engine::Text> textCurrentLevel;
    Engine::Weak<Engine::GameObject> textMissingHintGO;  // test label for a level without a hint

    // --- Run-time state ----------------------------------------------------------
    Engine::Weak<LobbyIntro> intro;  // on this object, given the lobby's objects on Awake
    int availableLevelId = -1;  // what the play button starts
    LevelTemplate availableLevelTemplate;
    Engine::Weak<GamePlayController> gamePlayController;
    int lvIdSelected = -1;
    bool hasFirstStarted = false;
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

    // --- The lobby (its entrance forwards to the intro) ----------------------------------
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

    // The navigation held for its interstitial; NoWhere when none is.
    Navigation navigation() const { return gate.Waiting(); }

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

    void SetUpIntro();
    void SetUpGate();
    // Covers the screen with the fade panel, runs `change` under the full
    // panel, then uncovers it.
    void ChangeUnderPanel(Callback change);
    void StartAvailableLevel();
    void CloseSkinShopWithBack();

    // The gameplay flow controller's part, in one place.
    GamePlayController* Flow();
    void StartLevelFromTemplate(LevelTemplate levelTemplate, int levelId, bool shouldLogPlayEvent);
    bool SelectLevel(int levelId);
    void ReloadLevelNow();
    void RemoveLevel();
    void ShadeGamePlayUI();
    void ProcessNextLevel();

    void CloseWinFailPopupIfOpen();
    void CloseLevelsWithBack();
    void OpenSkinShop();
    void OpenShop();
    void OnResetAllChooseItemButton();
    void OnFullscreenAdsShown();
    // Without a results popup the attempt goes straight on: the next level
    // after a win, the same one again after a loss.
    void GoOnWithoutResults();
    bool IsTestApp() const;
    void HookLevelManager();

    InterstitialGate gate;
    bool isStartingPlay = false;  // the play button's level starts under the fade
    Engine::RoutineHandle panelFade;
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
