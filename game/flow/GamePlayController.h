#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/BusSubscriptions.h"
#include "game/core/LevelTemplate.h"
#include "game/flow/FlowLinks.h"
#include "game/flow/GameStatus.h"
#include "game/flow/Navigation.h"
#include "game/level/GamePlayConstants.h"
#include "game/level/LevelLinks.h"

namespace Halvex::Plink {

class LevelCommonController;
class LevelController;
class LevelManager;
class PoolLine;

// Runs the life of a level attempt around the level itself: creates the
// level from its template under `transParentLevel` and removes it, keeps the
// attempt's status, receives the win and the loss from the level controller
// and hands them on to the results, holds back the second of two wins in a
// row made offline until the connection is back, moves on to the next level,
// runs the rewarded requests (skip, hint, shop coins, win multiplier) and
// owns the pacing rules of interstitial ads.
//
// An attempt is paid at most once: a win or a loss is taken only while the
// attempt is Playing and the game manager is in GamePlay. A level change
// that is scheduled (under the fade) ignores further play, next and skip
// requests until it has started.
class GamePlayController final : public Engine::Component {
public:
    inline static Engine::Weak<GamePlayController> instance;

    static constexpr float TimeStartUnderFade = 0.25f;   // the level changes this long after the fade starts
    static constexpr float TimeFadeOutWait = 0.5f;
    static constexpr float TimeResetClickReward = 2.0f;  // a request that found no ad re-arms after this
    static constexpr float TimeDelayToShowResults = 1.5f;
    // Interstitial pacing, game seconds, from the remote configuration.
    static constexpr std::string_view KeyIntersStartDelay = "and_time_start_inters";
    static constexpr std::string_view KeyIntersStep = "and_time_step_inters";
    static constexpr int DefaultIntersStartDelay = 25;
    static constexpr int DefaultIntersStep = 15;
    // Remote integer values by key (tests); unset, the remote configuration manager's.
    inline static std::function<int(std::string_view key, int defaultValue)> remoteIntSource;

    // Editor fields.
    Engine::Weak<Engine::GameObject> transParentLevel;  // the level copy is created under it
    Engine::Weak<PoolLine> poolLine;                    // drawn lines, shared by all levels
    float widthLineLook = GamePlayConstants::LineWidth;  // hint line width, world units
    Engine::Weak<Engine::GameObject> splineTemplate;    // carries a BezierSpline; each cat gets a copy
    // The lobby, its popups, the skin controller and the music, bound by the scene.
    FlowLinks menuGame;
    // The lobby's part of what each level it creates receives (overlay, lock,
    // fade panel), bound by the rig; LevelLinksFor adds the flow's own part.
    LevelLinks lobbyLinks;

    // The level being played: the level reads it before its coins appear.
    bool levelHasWon = false;
    // Hand-overs from the level controller, counted for checks and tests.
    int winHandOvers = 0;   // CheckConnectionBeforeWin calls
    int loseHandOvers = 0;  // OnLose calls

    GameStatus CurrentLevelStatus() const { return gameStatus; }
    bool LevelHasWon() const { return levelHasWon; }
    LevelController* CurrentLevel() const;
    // What a level gets: the lobby links and this controller's pool, spline,
    // won-before, current level, win and loss. Also bound to levels that
    // are started without it (level tools, tests).
    LevelLinks LevelLinksFor();
    // Index of the level being played, else of the last one started; -1 before any.
    int CurrentLevelId() const { return currentLevelId; }
    int NumOfLevelPlayed() const { return numOfLevelPlayed; }
    bool IsClickReward() const { return isClickReward; }
    bool WaitRewarded() const { return waitRewarded; }
    bool LastLevelHasConnection() const { return lastLevelHasConnection; }
    bool IsLevelChangePending() const { return levelChangePending; }

    // Starting levels. False (with the coming-soon popup) when the index has
    // no template, false and nothing else while a level change is pending.
    bool SelectLevel(int levelId);        // under the fade, with the play event
    bool SelectLevelReload(int levelId);  // at once, without the play event
    void ReloadCurrentLevel();
    // A null template opens the coming-soon popup instead of starting nothing.
    void StartLevelWithTemplate(LevelTemplate levelGoResource, int levelId, bool shouldLogPlayEvent);
    void RemoveLevel();
    void OnGoToLobby();

    // The end of an attempt.
    void CheckConnectionBeforeWin();
    void ContinuePlayingWhenHasConnection();
    void OnWin();
    void OnLose();
    void ProcessNextLevel();

    // Rewarded requests and what their rewards pay for.
    void OnSkipLevel();
    void OnShowHint();
    void OnViewRewardedToEarnCoin();
    void OnViewRewardedToMultiplyCoin();
    void ProcessSkipLevel();
    void ProcessShowHint();
    void PlayingNextLevelWhenSkip();
    void OnCloseSkinUnlockPopupWhenSkip();
    void ResetClickReward();
    void EnableButtonClickOnShopPopup();
    void CallWinMultiplyCoinRunningResume();

    // Interstitial pacing.
    static int IntersStartDelay();
    static int IntersStep();
    bool ShouldShowIntersAd(Navigation navigation) const;
    bool IsIntersAdsEligible(Navigation navigation);
    void ShowInterstitialAd(Navigation navigation);
    void UpdateTotalIntersAds();
    void UpdateTotalRewardedAds();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<GamePlayController>(); }

private:
    void DoStartLevel();
    void UpdateLevelData();
    // Fade, start the level under it, fade out; the template is the one given now.
    void ScheduleLevelStart(LevelTemplate levelTemplate, int levelId);
    // Asks for a rewarded ad: true when one was available and accepted.
    bool RequestRewardedAd(std::string_view placement);
    void OpenComingSoon();
    static double Now();

    Engine::Weak<LevelController> currentLevel;
    GameStatus gameStatus = GameStatus::Playing;
    Engine::Weak<LevelManager> levelManager;
    Engine::Weak<LevelCommonController> levelCommonController;
    bool isClickReward = false;  // a skip or hint request is being handled
    bool waitRewarded = false;   // its ad was accepted; no outcome yet
    int numOfLevelPlayed = 0;    // earlier starts of the current level
    LevelTemplate nextLevelTemplate;
    int nextLevelId = 0;
    double timeLevelPlayed = 0.0;  // game time at the start; the attempt's length at its end
    bool lastLevelHasConnection = true;
    int currentLevelId = -1;
    bool levelChangePending = false;
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
