/*
 * Drives a level from template to outcome. SelectLevel, ProcessNextLevel and the skip path load a
 * template and go through ScheduleLevelStart, while a reload goes straight to
 * StartLevelWithTemplate; both routes end in DoStartLevel, which sets gameStatus to Playing. The
 * level reports back through the links from LevelLinksFor, and the first accepted win or loss
 * moves gameStatus on, so later ones are refused. Skip and hint requests share isClickReward and
 * pause play; ad outcomes come back as bus events, so the component must be enabled to receive
 * them. levelChangePending keeps two scheduled starts from overlapping.
 */
#include "game/flow/GamePlayController.h"

#include <string>


#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "game/ads/AAdManager.h"
#include "game/ads/AdManagerFactory.h"
#include "game/ads/AdPlacement.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/core/TaskUtil.h"
#include "game/core/Utils.h"
#include "game/data/GameData.h"
#include "game/data/Level.h"
#include "game/data/LevelManager.h"
#include "game/data/Wallet.h"
#include "game/flow/AppManager.h"
#include "game/flow/GameManager.h"
#include "game/level/HintController.h"
#include "game/level/LevelCommonController.h"
#include "game/level/LevelController.h"
#include "game/level/PoolLine.h"
#include "game/services/GameAnalytics.h"
#include "game/services/RemoteConfigsManager.h"

namespace Halvex::Plink {

namespace {

using Analytics::GameAnalytics;
using Ads::AdPlacement;

void NoteHandOver(const char* what) { Engine::Trace::Record(Engine::Trace::kState, {{"flow", what}}); }

// The index in the level record, kept apart from currentLevelId, which changes only once a level
// has really been created. Outcomes, skips and the step to the next level go by this one.
int CurrentIndex() { return GameData::levelData.Current; }

}  // namespace

// --- Life ------------------------------------------------------------------------

void GamePlayController::Awake() {
    if (!instance) instance = this;  // an existing controller stays in place
}

void GamePlayController::Start() {
    if (GameData::MusicEnable()) menuGame.PlayBgCustomEpisode();
    levelManager = LevelManager::instance;
    levelCommonController = LevelCommonController::instance;
    lastLevelHasConnection = true;
}

void GamePlayController::OnEnable() {
    bus.Subscribe<OnRewardedAdsSkipEvent>(this, &GamePlayController::ProcessSkipLevel);
    bus.Subscribe<OnRewardedAdsHintEvent>(this, &GamePlayController::ProcessShowHint);
    bus.Subscribe<OnRewardedShowFailEvent>(this, &GamePlayController::ResetClickReward);
    bus.Subscribe<OnRewardedDismissedEvent>(this, &GamePlayController::ResetClickReward);
    bus.Subscribe<SkinSuggestPopupClosedEvent>(this, &GamePlayController::OnCloseSkinUnlockPopupWhenSkip);
    bus.Subscribe<SkinSuggestPopupClaimedEvent>(this, &GamePlayController::OnCloseSkinUnlockPopupWhenSkip);
    bus.Subscribe<ContinuePlayingWhenHasConnectionEvent>(this, &GamePlayController::ContinuePlayingWhenHasConnection);
}

void GamePlayController::OnDisable() {
    if (bus.empty()) return;  // not enabled since the last disable
    bus.UnsubscribeAll();
    // Disabling stops the scheduled start with every other routine.
    levelChangePending = false;
}

void GamePlayController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void GamePlayController::OnApplicationPause(bool paused) {
    // Back from a rewarded ad that never reported: play on.
    if (!paused && waitRewarded && !GameData::IsPlaying) {
        // Cleared along with the resume, so coming back to the app again does nothing until
        // another ad has been accepted.
        waitRewarded = false;
        GameData::DoPlaying();
    }
}

double GamePlayController::Now() { return Engine::World::Current().time().time; }

LevelController* GamePlayController::CurrentLevel() const { return currentLevel.Get(); }

LevelLinks GamePlayController::LevelLinksFor() {
    LevelLinks links = lobbyLinks;
    // The links are handed to a level and may be called after this controller is gone. Each one
    // checks the weak reference first and then answers null or false, or does nothing, instead of
    // using a dead pointer.
    const Engine::Weak<GamePlayController> self(this);
    links.poolLine = [self] { return self ? self->poolLine.Get() : nullptr; };
    links.splineTemplate = [self] { return self ? self->splineTemplate.Get() : nullptr; };
    // Looked up when the level asks, not copied now: StartLevelWithTemplate passes the links on
    // before it has worked out levelHasWon for the new level.
    links.levelHasWon = [self] { return self && self->levelHasWon; };
    links.currentLevel = [self] { return self ? self->CurrentLevel() : nullptr; };
    links.win = [self] {
        if (self) self->CheckConnectionBeforeWin();
    };
    links.lose = [self] {
        if (self) self->OnLose();
    };
    return links;
}

// --- Starting and removing levels --------------------------------------------------

void GamePlayController::OpenComingSoon() { menuGame.OpenComingSoonPopup(); }

bool GamePlayController::SelectLevel(int levelId) {
    if (levelChangePending) return false;
    // The template is loaded before any fade, so an index without one leaves the screen and the
    // current level as they are, with just the popup on top.
    LevelTemplate levelTemplate = Utils::LoadLevelTemplate(levelId);
    if (!levelTemplate) {
        OpenComingSoon();
        return false;
    }
    ScheduleLevelStart(std::move(levelTemplate), levelId);
    return true;
}

bool GamePlayController::SelectLevelReload(int levelId) {
    if (levelChangePending) return false;
    LevelTemplate levelTemplate = Utils::LoadLevelTemplate(levelId);
    if (!levelTemplate) {
        OpenComingSoon();
        return false;
    }
    StartLevelWithTemplate(std::move(levelTemplate), levelId, false);
    return true;
}

void GamePlayController::ReloadCurrentLevel() {
    // The level copy may be gone already (the results popup removes it): its id stays here.
    SelectLevelReload(currentLevelId >= 0 ? currentLevelId : CurrentIndex());
}

void GamePlayController::ScheduleLevelStart(LevelTemplate levelTemplate, int levelId) {
    // Set before the fade and held until the callback runs 0.25 s later; in between, SelectLevel,
    // reloads, next and skip requests return early.
    levelChangePending = true;
    menuGame.FadeInPanel(1.0f);
    TaskUtil::Schedule(
        this,
        [this, levelTemplate, levelId] {
            // Cleared before the start, so a start that fails inside StartLevelWithTemplate still
            // lets the next request through. The lambda holds its own levelTemplate, so resetting
            // nextLevelTemplate afterwards takes nothing from the level being built.
            levelChangePending = false;
            StartLevelWithTemplate(levelTemplate, levelId, true);
            nextLevelTemplate.reset();
        },
        TimeStartUnderFade);
    // Called at once, not from the callback: the start is due after 0.25 s and the fade-out is
    // given 0.5 s, which leaves the level time to appear while the screen is covered.
    menuGame.FadeOutPanelWait(TimeFadeOutWait);
}

void GamePlayController::StartLevelWithTemplate(LevelTemplate levelGoResource, int levelId, bool shouldLogPlayEvent) {
    if (!levelGoResource) {
        OpenComingSoon();
        return;
    }
    menuGame.HideAllUI();
    if (HintController* hints = HintController::instance.Get()) hints->Hide();
    // Must come before Instantiate: RemoveLevel destroys every child of transParentLevel, and a
    // level created earlier would go with the old one.
    RemoveLevel();

    Engine::Transform* parent = transParentLevel ? &transParentLevel->transform() : nullptr;
    std::string error;
    Engine::GameObject* root = Engine::Template::Instantiate(*levelGoResource, parent, &error);
    LevelController* level = root ? root->GetComponent<LevelController>() : nullptr;
    if (!level) {
        // The old level is already gone here. currentLevel stays empty and currentLevelId keeps
        // the previous id, so ReloadCurrentLevel would bring back the last level that did start.
        if (root) Engine::GameObject::Destroy(root);
        Engine::Log::Error("level " + std::to_string(levelId) + ": " + (root ? "the root has no LevelController" : error));
        OpenComingSoon();
        return;
    }
    // Links and id go in before DoStartLevel calls GameOn, so the level can reach its pool, spline
    // and outcome callbacks from its first active moment.
    level->SetLinks(LevelLinksFor());
    currentLevel = level;
    currentLevelId = levelId;
    level->SetLevelId(levelId);

    numOfLevelPlayed = GameData::SetNumPlayed(levelId);
    // HasWinLevel and UserLevelMax count levels from 1 while levelId counts from 0: for levelId 4
    // the win is looked up as level 5, and a stored maximum of 3 rises to 5. With no earlier
    // starts the lookup is skipped and the level counts as not won.
    levelHasWon = numOfLevelPlayed > 0 && GameData::HasWinLevel(levelId + 1);
    if (GameData::UserLevelMax() < levelId + 1) GameData::SetUserLevelMax(levelId + 1);
    if (HintController* hints = HintController::instance.Get()) hints->levelName = root->name();
    DoStartLevel();
    // A reload is still counted by SetNumPlayed above; only the play event is left out.
    if (shouldLogPlayEvent) {
        const Wallet* wallet = Wallet::instance.Get();
        GameAnalytics::SendLevelStartPlayToAttribution(levelId, numOfLevelPlayed,
                                                       wallet ? wallet->Coin() : GameData::GetCoinNum());
    }
    menuGame.OnStartLevelSkins();
}

void GamePlayController::DoStartLevel() {
    gameStatus = GameStatus::Playing;
    if (LevelController* level = currentLevel.Get()) level->GameOn();
    if (HintController* hints = HintController::instance.Get()) hints->GameOn();
    menuGame.OnShowGame();
    ResetClickReward();
    // Holds the start time until the attempt ends, when OnWin or OnLose replaces it with the
    // length: started at 40 and won at 65, it becomes 25.
    timeLevelPlayed = Now();
    waitRewarded = false;
}

void GamePlayController::RemoveLevel() {
    if (LevelCommonController* common = levelCommonController.Get()) common->InactiveCommonObjects();
    if (LevelController* level = currentLevel.Get()) {
        level->CheckToHideHint();
        // The lines are shared by all levels, so they are switched off for reuse and not destroyed
        // with the level.
        if (PoolLine* pool = poolLine.Get()) pool->SetInactiveAll();
    }
    // Everything under the parent is level: nothing of an old level may outlive it.
    if (Engine::GameObject* parent = transParentLevel.Get()) {
        Engine::Transform& parentTransform = parent->transform();
        // Counts down so that the indices still to visit stay valid even if a destroyed child
        // leaves the list at once. Three children give 2, 1, 0; with none, the test fails before
        // the body runs, so the unsigned index is never used after wrapping.
        for (size_t i = parentTransform.childCount(); i-- > 0;) {
            Engine::GameObject::Destroy(&parentTransform.GetChild(i).gameObject());
        }
    }
    currentLevel.Reset();  // the id stays for restarts
}

// Only lets go of the level without destroying it; currentLevelId stays, so a reload from the
// lobby still knows which level to start.
void GamePlayController::OnGoToLobby() { currentLevel.Reset(); }

// --- The end of an attempt ---------------------------------------------------------

void GamePlayController::CheckConnectionBeforeWin() {
    // Counted ahead of the checks, so the number includes hand-overs that are then refused.
    ++winHandOvers;
    NoteHandOver("CheckConnectionBeforeWin");
    if (gameStatus != GameStatus::Playing) return;  // this attempt has its outcome already
    if (Utils::HasInternetConnection()) {
        lastLevelHasConnection = true;
        OnWin();
        return;
    }
    // The old value decides and the new one is stored first. After an online win the flag is true:
    // a first offline win is taken and leaves it false, and a second one finds it false and is
    // held. The held attempt stays Playing, which is what lets OnWin accept it later.
    const bool previousHadConnection = lastLevelHasConnection;
    lastLevelHasConnection = false;
    if (previousHadConnection) {
        OnWin();  // one offline win in a row is taken
    } else {
        menuGame.OpenNoConnectionPopup();  // it raises ContinuePlayingWhenHasConnectionEvent once online
    }
}

// lastLevelHasConnection is not touched here, so it stays false until a later win finds a
// connection; another offline win before that is held as well.
void GamePlayController::ContinuePlayingWhenHasConnection() { OnWin(); }

void GamePlayController::OnWin() {
    if (!GameManager::IsGamePlay() || gameStatus != GameStatus::Playing) return;
    // Set before anything else happens, so a second win or a late loss from the same attempt is
    // turned away by the check above.
    gameStatus = GameStatus::Win;
    // A level the catalogue does not list has no record to mark.
    LevelManager* levels = levelManager.Get();
    if (Level* record = levels ? levels->CurrentLevel() : nullptr) record->Win();
    // Only the popup waits 1.5 s. The progress is saved right below, so it does not depend on the
    // popup ever being shown.
    TaskUtil::Schedule(this, [this] { menuGame.OnShowPopupWinLose(); }, TimeDelayToShowResults);
    UpdateLevelData();
    Signals::Get<StopAnimationEvent>().Dispatch();
    timeLevelPlayed = Now() - timeLevelPlayed;
    GameAnalytics::SendLevelCompletionToAttribution(CurrentIndex(), numOfLevelPlayed,
                                                    GameAnalytics::FormatN2(timeLevelPlayed));
}

// Both marks only move up. With Current 4, LastWin 3 and LastProcessing 4, a win sets them to 4
// and 5, sends the first-win event and asks for the level popup to be rebuilt. Replaying level 2
// afterwards changes neither and sends nothing, though the record is saved all the same.
void GamePlayController::UpdateLevelData() {
    LevelData& record = GameData::levelData;
    const int current = record.Current;
    if (record.LastWin < current) {
        record.LastWin = current;
        GameAnalytics::SendLevelFirstWinToAttribution(current);
    }
    if (record.LastProcessing < current + 1) {
        record.LastProcessing = current + 1;
        menuGame.SetForceInitLevelPopup();
    }
    GameData::SaveLevelData();
}

void GamePlayController::OnLose() {
    ++loseHandOvers;
    NoteHandOver("OnLose");
    if (!GameManager::IsGamePlay() || gameStatus != GameStatus::Playing) return;
    gameStatus = GameStatus::Lose;
    GameData::OnUserFail();
    // Unlike a win, a loss asks for the results at once.
    menuGame.OnShowPopupWinLose();
    Signals::Get<StopAnimationEvent>().Dispatch();
    timeLevelPlayed = Now() - timeLevelPlayed;
    GameAnalytics::SendLevelFailToAttribution(CurrentIndex(), numOfLevelPlayed,
                                              GameAnalytics::FormatN2(timeLevelPlayed));
}

void GamePlayController::ProcessNextLevel() {
    if (levelChangePending) return;
    nextLevelId = CurrentIndex() + 1;
    // Loaded before the record moves on, so running out of levels leaves the record at the level
    // just played.
    nextLevelTemplate = Utils::LoadLevelTemplate(nextLevelId);
    if (!nextLevelTemplate) {
        OpenComingSoon();  // Current stays; the popup's close goes round to level 1
        return;
    }
    if (LevelManager* levels = levelManager.Get()) levels->UpdateCurrentLevel(nextLevelId);
    ScheduleLevelStart(nextLevelTemplate, nextLevelId);
}

// --- Rewarded requests ---------------------------------------------------------------

bool GamePlayController::RequestRewardedAd(std::string_view placement) {
    if (!Utils::RewardedAdsAvailable()) return false;
    // The called event is sent only after the ad manager has accepted the request, so refused
    // requests are not counted.
    if (!Ads::AdManagerFactory::GetAdManager().ShowRewardedVideoAd(placement)) return false;
    GameAnalytics::SendRewardedCalledToAttribution();
    return true;
}

void GamePlayController::OnSkipLevel() {
    if (isClickReward || levelChangePending) return;
    isClickReward = true;
    waitRewarded = false;
    if (AppManager::TestAppMode()) {
        // Goes through the same event as a real reward, so ProcessSkipLevel runs by way of the
        // subscription made in OnEnable.
        Signals::Get<OnRewardedAdsSkipEvent>().Dispatch();
        return;
    }
    // Play is paused before the ad is asked for. If none is accepted, the pause lasts until
    // ResetClickReward runs 2 s later, and isClickReward blocks further skip and hint requests for
    // that time.
    GameData::DoPauseOrFinish();
    if (RequestRewardedAd(AdPlacement::SkipLevel)) {
        waitRewarded = true;
        return;
    }
    menuGame.OnShowPopupNoAds();
    TaskUtil::Schedule(this, [this] { ResetClickReward(); }, TimeResetClickReward);
}

void GamePlayController::OnShowHint() {
    if (isClickReward) return;
    isClickReward = true;
    waitRewarded = false;
    if (AppManager::TestAppMode()) {
        ProcessShowHint();
        return;
    }
    GameData::DoPauseOrFinish();
    if (RequestRewardedAd(AdPlacement::ShowHint)) {
        waitRewarded = true;
        return;
    }
    menuGame.OnShowPopupNoAds();
    TaskUtil::Schedule(this, [this] { ResetClickReward(); }, TimeResetClickReward);
}

void GamePlayController::OnViewRewardedToEarnCoin() {
    if (AppManager::TestAppMode()) {
        Signals::Get<OnRewardedAdsEarnCoinEvent>().Dispatch();
        return;
    }
    // Coin requests neither set isClickReward nor pause play; when no ad is accepted, the one
    // thing to undo is the shop's disabled buttons, after 2 s.
    if (RequestRewardedAd(AdPlacement::EarnCoin)) return;
    menuGame.OnShowPopupNoAds();
    TaskUtil::Schedule(this, [this] { EnableButtonClickOnShopPopup(); }, TimeResetClickReward);
}

void GamePlayController::OnViewRewardedToMultiplyCoin() {
    if (AppManager::TestAppMode()) {
        Signals::Get<OnRewardedAdsWinMultiplyCoinEvent>().Dispatch();
        return;
    }
    if (RequestRewardedAd(AdPlacement::WinMultiplyCoin)) return;
    menuGame.OnShowPopupNoAds();
    TaskUtil::Schedule(this, [this] { CallWinMultiplyCoinRunningResume(); }, TimeResetClickReward);
}

void GamePlayController::ProcessSkipLevel() {
    LevelManager* levels = levelManager.Get();
    // A level without a record counts as not passed: the skip is recorded.
    const Level* record = levels ? levels->CurrentLevel() : nullptr;
    // Must run before UpdateCurrentLevel below, while the record still belongs to the level being
    // skipped.
    if (!record || !record->passed) GameData::UpdateCurrentLevelSkip();
    // Cleared directly and not through ResetClickReward, which would also resume play although the
    // level is about to be removed.
    isClickReward = false;
    UpdateTotalRewardedAds();
    RemoveLevel();
    // Kept in a member because the start may come later, from OnCloseSkinUnlockPopupWhenSkip, once
    // the skin popup is done.
    nextLevelId = CurrentIndex() + 1;
    if (levels) levels->UpdateCurrentLevel(nextLevelId);
    if (menuGame.SkinUnlockDueOnSkip()) {
        menuGame.ShowSkinUnlockPopupWhenSkip();  // the next level starts when it closes
    } else {
        PlayingNextLevelWhenSkip();
    }
    // Read after the move: it names the level moved to.
    GameAnalytics::SendLevelSkipToAttribution(CurrentIndex(), GameData::GetNumPlayed(CurrentIndex()));
}

void GamePlayController::PlayingNextLevelWhenSkip() {
    if (levelChangePending) return;
    nextLevelTemplate = Utils::LoadLevelTemplate(nextLevelId);
    if (!nextLevelTemplate) {
        OpenComingSoon();
        return;
    }
    ScheduleLevelStart(nextLevelTemplate, nextLevelId);
}

void GamePlayController::OnCloseSkinUnlockPopupWhenSkip() {
    // Closing and claiming the popup both lead here. The type check ignores suggestions opened for
    // other reasons, and a second event during the scheduled start is stopped by
    // levelChangePending.
    if (GameData::SkinPopupSuggestTypeCurrent == SkinPopupSuggestType::WhenUnlockSkip) PlayingNextLevelWhenSkip();
}

void GamePlayController::ProcessShowHint() {
    if (HintController* hints = HintController::instance.Get()) hints->Show();
    ResetClickReward();
    UpdateTotalRewardedAds();
    GameAnalytics::SendUseHintToAttribution(CurrentIndex(), GameData::GetNumPlayed(CurrentIndex()));
}

void GamePlayController::ResetClickReward() {
    // Dismiss and show-fail events arrive here for every rewarded ad. Coin and multiplier requests
    // never set the flag, so their ads do not resume play from here, and a dismissal that follows
    // a granted hint finds the flag already cleared.
    if (!isClickReward) return;
    isClickReward = false;
    GameData::DoPlaying();
}

void GamePlayController::EnableButtonClickOnShopPopup() { menuGame.EnableButtonClickOnShopPopup(); }

void GamePlayController::CallWinMultiplyCoinRunningResume() {
    Signals::Get<OnRewardedWinMultiplyCoinRunningResumeEvent>().Dispatch();
}

// --- Interstitial pacing -------------------------------------------------------------

int GamePlayController::IntersStartDelay() {
    return remoteIntSource ? remoteIntSource(KeyIntersStartDelay, DefaultIntersStartDelay)
                           : Config::RemoteConfigsManager::Instance().GetStartIntersTime();
}

int GamePlayController::IntersStep() {
    return remoteIntSource ? remoteIntSource(KeyIntersStep, DefaultIntersStep)
                           : Config::RemoteConfigsManager::Instance().GetStepIntersTime();
}

bool GamePlayController::ShouldShowIntersAd(Navigation navigation) const {
    if (AppManager::TestAppMode()) return false;
    if (navigation != Navigation::NoWhere) return false;  // another gated navigation is pending
    // Stays at 0 until the first win, when UpdateLevelData raises it to at least 1, so a new
    // player sees no interstitial before that.
    if (GameData::levelData.LastProcessing <= 0) return false;
    const double now = Now();
    if (now < IntersStartDelay()) return false;
    const AppManager* app = AppManager::Instance.Get();
    const double lastShown = app ? app->lastTimeShowInters : 0.0;
    // With a delay of 25 and a step of 15, and nothing shown yet, the answer is false at 24 s and
    // true from 25 s; after an ad at 30 s it is true again from 45 s. Both limits are inclusive.
    return now - lastShown >= IntersStep();
}

bool GamePlayController::IsIntersAdsEligible(Navigation navigation) {
    if (!ShouldShowIntersAd(navigation)) return false;
    // Sent once the pacing rules allow an ad, before checking that one is loaded; the second event
    // follows only if it is. Each call can send events, so ask once per opportunity and use
    // ShouldShowIntersAd for a plain query.
    GameAnalytics::SendIntersAdEligibleToAttribution();
    if (!Ads::AdManagerFactory::GetAdManager().IsInterstitialAdAvailable()) return false;
    GameAnalytics::SendIntersEventWithGoodNetStatusToAttribution();
    return true;
}

void GamePlayController::ShowInterstitialAd(Navigation navigation) {
    // Showing does not restart the pacing clock here; that is left to UpdateTotalIntersAds.
    if (Ads::AdManagerFactory::GetAdManager().ShowInterstitialAd(NavigationName(navigation))) {
        GameAnalytics::SendIntersApiCalledToAttribution();
    }
}

void GamePlayController::UpdateTotalIntersAds() {
    if (AppManager* app = AppManager::Instance.Get()) app->SetLastTimeShowIntersAds();
}

void GamePlayController::UpdateTotalRewardedAds() {
    // A paid rewarded ad restarts the interstitial clock just as an interstitial does.
    if (AppManager* app = AppManager::Instance.Get()) app->SetLastTimeShowIntersAds();
}

}  // namespace Halvex::Plink
