/*
 * Plays the game frame by frame and checks the flow from a running level to its results and on to
 * the next level, with the ads, lost connections and repeated requests that can come between. A
 * test brings the run to its first level, acts through the controller, the pointer or a fake ad
 * manager, lets world time pass, then reads the controller, the save record and the trace. Tests
 * that need ads install their fake before the run starts. Level ids count from 0, so "level_1" is
 * the hint of id 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/platform/Reachability.h"
#include "game/ads/AdManagerFactory.h"
#include "game/core/Events.h"
#include "game/core/Utils.h"
#include "game/data/GameData.h"
#include "game/data/Level.h"
#include "game/data/LevelManager.h"
#include "game/flow/AppManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/Menu.h"
#include "game/level/HintController.h"
#include "game/level/HintData.h"
#include "game/level/LevelState.h"
#include "tests/game/flow/BusCount.h"
#include "tests/game/flow/FakeAdManager.h"
#include "tests/game/flow/GameRunFixture.h"

namespace {

using namespace Halvex::Plink;
using FlowTest::BusCount;
using FlowTest::GameRun;

// Trace entries are matched by exact name. A misspelt one would count zero, and the checks that
// something did not happen would pass without testing it.
constexpr const char* kAchieved = "af_level_achieved";
constexpr const char* kFailed = "af_level_failed";
constexpr const char* kResults = "WinFailPopup";
constexpr const char* kComingSoon = "comingSoonPopup";
constexpr const char* kNoConnection = "noConnectionPopup";
constexpr const char* kNoAds = "noAdsPopup";

using GamePlayFlow = GameRun;

// Draws each trail of the level's hint with the pointer, a quarter unit a frame.
void DrawHint(Engine::World& world, const HintLevel& hint) {
    const Engine::Camera* camera = Engine::Camera::main();
    // A fatal check in a helper leaves only the helper; the calling test goes on and fails later,
    // when the level is not won.
    ASSERT_TRUE(camera);
    const auto screen = [camera](Engine::Vec2 at) {
        const Engine::Vec3 point = camera->WorldToScreenPoint({at.x, at.y, 0.0f});
        return Engine::Vec2{point.x, point.y};
    };
    Engine::Input& input = world.System<Engine::Input>();
    for (const HintItem& item : hint.ListItems) {
        // A trail without points has no front() to press on.
        if (item.ListPos.empty()) continue;
        Engine::Vec2 at = item.ListPos.front().pos;
        input.PointerDown(screen(at));
        // The press, the moves and the release get a frame each, so the game sees them one after
        // another as it would a real finger.
        world.TickFrames(1);
        for (size_t k = 1; k < item.ListPos.size(); ++k) {
            const Engine::Vec2 to = item.ListPos[k].pos;
            // For a leg of 0.6 units, 0.6 / 0.25 = 2.4 gives 3 steps of 0.2. Two equal points
            // would give 0 steps, so at least 1 is taken and the last point is still visited.
            const int steps = std::max(1, static_cast<int>(std::ceil(Engine::Vec2::Distance(at, to) / 0.25f)));
            for (int s = 1; s <= steps; ++s) {
                // Measured from the start of the leg, which does not move until the leg is done;
                // the last step has the fraction 1 and lands on the point itself.
                input.PointerMove(screen(Engine::Vec2::Lerp(at, to, static_cast<float>(s) / steps)));
                world.TickFrames(1);
            }
            at = to;
        }
        input.PointerUp(screen(at));
        world.TickFrames(1);
    }
}

TEST_F(GamePlayFlow, TheFirstLevelWonByItsHintIsPaidAndShowsItsResults) {
    RunToFirstLevel();
    const HintLevel* hint = HintController::instance->hintData.Find("level_1");
    ASSERT_TRUE(hint);
    DrawHint(*world, *hint);
    // Nothing here calls for the win: it has to come from the level's own play after the drawing,
    // hence the generous limit.
    ASSERT_TRUE(RunUntil([] { return Flow()->CurrentLevelStatus() == GameStatus::Win; }, 15.0));
    EXPECT_EQ(Flow()->winHandOvers, 1);
    // LastWin holds a level id, so 0 means the first level was won, and -1 that none was.
    EXPECT_EQ(Record().LastWin, 0);
    EXPECT_EQ(Count(kAchieved), 1);
    ASSERT_TRUE(RunUntil([this] { return Opened(kResults) == 1; }, 1.6));
    ASSERT_TRUE(GoOnFromResults());
    // The id alone is not enough: the level object must be there as well before its state can be
    // read.
    ASSERT_TRUE(RunUntil([] { return Flow()->CurrentLevelId() == 1 && Flow()->CurrentLevel(); }, 2.5));
    EXPECT_EQ(Flow()->CurrentLevel()->CurrentState(), LevelState::Idle);
}

// A window's frames vary in length; at no frame between the win and its
// results may the level be gone with nothing over it.
TEST_F(GamePlayFlow, TheWonLevelStaysUpUntilItsResultsCoverIt) {
    RunToFirstLevel();
    const HintLevel* hint = HintController::instance->hintData.Find("level_1");
    ASSERT_TRUE(hint);
    DrawHint(*world, *hint);
    ASSERT_TRUE(RunUntil([] { return Flow()->CurrentLevel()->CurrentState() == LevelState::Pass; }, 15.0));
    // A weak reference, because the results remove the level; the check in the loop can then ask
    // whether it still exists without touching a destroyed object.
    const Engine::Weak<Engine::GameObject> level = &Flow()->CurrentLevel()->gameObject();
    // Four frames add up to about 82 ms, so 400 of them cover some 8 s, well past the win's
    // hand-over and the 1.5 s wait for the results.
    const double frames[] = {1.0 / 45.0, 1.0 / 75.0, 1.0 / 60.0, 1.0 / 33.0};
    for (int frame = 0; frame < 400 && Opened(kResults) == 0; ++frame) {
        world->Tick(frames[frame % 4]);
        ASSERT_TRUE(Opened(kResults) == 1 || (level && level->activeInHierarchy())) << "a blank frame at " << Now();
    }
    // The loop also ends when its frames run out, so the results' opening is checked once more.
    EXPECT_EQ(Opened(kResults), 1);
}

TEST_F(GamePlayFlow, AWinReportedTwicePaysOnce) {
    RunToFirstLevel();
    BusCount<StopAnimationEvent> stops;
    Win();
    // Goes past the connection check straight to the win, so both ways of reporting it are tried
    // on a level already won.
    Flow()->OnWin();
    Win();
    EXPECT_EQ(Flow()->CurrentLevelStatus(), GameStatus::Win);
    EXPECT_EQ(Count(kAchieved), 1);
    EXPECT_EQ(stops(), 1);
    EXPECT_EQ(Record().LastWin, 0);
    EXPECT_EQ(Record().LastProcessing, 1);
    ASSERT_TRUE(LevelManager::instance->CurrentLevel());
    EXPECT_TRUE(LevelManager::instance->CurrentLevel()->passed);
    EXPECT_EQ(Count("af_level_first_achieved"), 1 + 1) << "the first start's -1, then level 0";

    RunSeconds(1.49);
    EXPECT_EQ(Opened(kResults), 0) << "the results wait 1.5 s after the win";
    // 1.49 + 0.05 = 1.54 s, just past the wait; together the two checks pin the delay from both
    // sides.
    RunSeconds(0.05);
    EXPECT_EQ(Opened(kResults), 1);
    EXPECT_EQ(Flow()->CurrentLevel(), nullptr) << "the results remove the level";
}

// The first outcome of an attempt stands. The win after the loss is dropped, and the second loss
// adds neither a trace entry nor a failCount.
TEST_F(GamePlayFlow, ALostAttemptIsNeverAlsoPaidAsAWin) {
    RunToFirstLevel();
    Flow()->OnLose();
    Win();
    Flow()->OnLose();
    EXPECT_EQ(Flow()->CurrentLevelStatus(), GameStatus::Lose);
    EXPECT_EQ(Count(kAchieved), 0);
    EXPECT_EQ(Count(kFailed), 1);
    EXPECT_EQ(Record().LastWin, -1);
    EXPECT_EQ(Record().LastProcessing, 0);
    EXPECT_FALSE(LevelManager::instance->CurrentLevel()->passed);
    EXPECT_EQ(GameData::userData.failCount, 1);
    world->TickFrames(1);
    EXPECT_EQ(Opened(kResults), 1) << "a loss shows its results at once";
}

TEST_F(GamePlayFlow, WinsAndLossesBeforeTheLobbyHasShownAreIgnored) {
    RunToFirstLevel();
    // Set back by hand once a level is running, so the session state is what makes the flow ignore
    // the outcomes, not a missing level.
    GameManager::Instance->currentState = GameState::SessionStart;
    Win();
    Flow()->OnLose();
    EXPECT_EQ(Flow()->CurrentLevelStatus(), GameStatus::Playing);
    // Counts cannot be negative, so a sum of zero means that both are zero.
    EXPECT_EQ(Count(kAchieved) + Count(kFailed), 0);
}

TEST_F(GamePlayFlow, TheSecondOfTwoOfflineWinsWaitsForTheConnection) {
    RunToFirstLevel();
    Engine::Reachability::Force(false);
    Win();
    EXPECT_EQ(Count(kAchieved), 1) << "one offline win in a row is taken";
    EXPECT_FALSE(Flow()->LastLevelHasConnection());
    // The results open; their coins start the next level under the fade.
    ASSERT_TRUE(RunUntil([this] { return Opened(kResults) == 1; }, 1.6));
    ASSERT_TRUE(GoOnFromResults());
    ASSERT_TRUE(RunUntil([] { return Flow()->CurrentLevel() && Record().Current == 1; }, 5.0));
    EXPECT_EQ(Flow()->CurrentLevelId(), 1);

    // The second win in a row without a connection: it is held back, with the level still counted
    // as playing and no new entry in the trace.
    Win();
    EXPECT_TRUE(IsOpen(kNoConnection));
    EXPECT_EQ(Count(kAchieved), 1);
    EXPECT_EQ(Flow()->CurrentLevelStatus(), GameStatus::Playing);
    // Long enough for several of the once-a-second checks to find the game still offline.
    RunSeconds(3.0);
    EXPECT_EQ(Count(kAchieved), 1) << "still offline: the result waits";
    EXPECT_EQ(Opened(kResults), 1);

    Engine::Reachability::Force(true);
    ASSERT_TRUE(RunUntil([this] { return !IsOpen(kNoConnection); }, 1.05)) << "checked once a second";
    EXPECT_EQ(Count(kAchieved), 1 + 1);
    // The held result is paid without another Win() call, and for the level it belongs to, id 1.
    EXPECT_EQ(Record().LastWin, 1);
    ASSERT_TRUE(RunUntil([this] { return Opened(kResults) == 2; }, 1.6));
}

// Skip and hint share the request's guard, its notice and its re-arm.
struct RewardedRequest {
    const char* name;
    void (GamePlayController::*request)();
};

class RewardedWithoutAd : public GameRun, public ::testing::WithParamInterface<RewardedRequest> {};

TEST_P(RewardedWithoutAd, OpensTheNoAdsNoticeIgnoresTapsMeanwhileAndReArmsAfterTwoSeconds) {
    RunToFirstLevel();
    GamePlayController& flow = *Flow();
    // Wrapped once the run is up, so the counter passes calls on to the link already in place and
    // the popup still opens.
    const auto notices = CountCalls(flow.menuGame.onShowPopupNoAds);
    (flow.*GetParam().request)();
    EXPECT_TRUE(flow.IsClickReward());
    EXPECT_FALSE(GameData::IsPlaying) << "play pauses while the request is open";
    EXPECT_EQ(*notices, 1);
    EXPECT_TRUE(IsOpen(kNoAds));
    (flow.*GetParam().request)();
    // Whichever request the parameter made, both buttons are tried, which shows that the guard is
    // shared between them.
    flow.OnSkipLevel();
    flow.OnShowHint();
    EXPECT_EQ(*notices, 1) << "taps while a request is open are ignored";

    RunSeconds(1.95);
    EXPECT_TRUE(flow.IsClickReward());
    // 1.95 + 0.1 = 2.05 s: the request was still open just before two seconds and is free just
    // after.
    RunSeconds(0.1);
    EXPECT_FALSE(flow.IsClickReward());
    EXPECT_TRUE(GameData::IsPlaying);
    (flow.*GetParam().request)();
    EXPECT_EQ(*notices, 2);
    // This is 2.05 + 1.2 = 3.25 s after the first showing, which would have closed the notice at 3
    // s had its time not started anew.
    RunSeconds(1.2);
    EXPECT_TRUE(IsOpen(kNoAds)) << "shown again from the start, past the first showing's 3 s";
    EXPECT_EQ(Record().Current, 0) << "nothing was granted";
    EXPECT_EQ(Count("af_level_skip") + Count("af_use_hint") + Count("af_rewarded_logicgame"), 0);
}

INSTANTIATE_TEST_SUITE_P(SkipAndHint, RewardedWithoutAd,
                         ::testing::Values(RewardedRequest{"Skip", &GamePlayController::OnSkipLevel},
                                           RewardedRequest{"Hint", &GamePlayController::OnShowHint}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamePlayFlow, OfflineARewardedAdIsNotAskedForEvenWhenOneIsLoaded) {
    auto ads = std::make_shared<FlowTest::FakeAdManager>();
    // An ad is ready, so only the missing connection can keep the request from reaching the
    // manager.
    ads->rewardedReady = true;
    Halvex::Ads::AdManagerFactory::SetAdManager(ads);
    RunToFirstLevel();
    Engine::Reachability::Force(false);
    Flow()->OnShowHint();
    EXPECT_TRUE(ads->shownRewarded.empty());
    EXPECT_EQ(Opened(kNoAds), 1);
}

TEST_F(GamePlayFlow, APaidSkipMovesToTheNextLevelAndRestartsTheInterstitialClock) {
    auto ads = std::make_shared<FlowTest::FakeAdManager>();
    ads->rewardedReady = true;
    Halvex::Ads::AdManagerFactory::SetAdManager(ads);
    RunToFirstLevel();
    Flow()->OnSkipLevel();
    EXPECT_EQ(ads->shownRewarded, std::vector<std::string>{"SkipLevel"});
    // The show was accepted, but the fake raises no outcome by itself, so the request stays open
    // until Pay below.
    EXPECT_TRUE(Flow()->WaitRewarded());
    EXPECT_EQ(Count("af_rewarded_logicgame"), 1);
    EXPECT_EQ(Opened(kNoAds), 0);

    ads->Pay("SkipLevel");  // the rewarded bridge raises the skip on the bus
    EXPECT_TRUE(Record().ContainsLevelSkip(0));
    EXPECT_EQ(Record().Current, 1);
    EXPECT_FALSE(Flow()->IsClickReward());
    // No frame passes between the payment and this line, so the two times should agree but for
    // rounding.
    EXPECT_NEAR(AppManager::Instance->lastTimeShowInters, Now(), 1e-9);
    const auto skip = Events("af_level_skip");
    ASSERT_EQ(skip.size(), 1u);
    EXPECT_EQ(skip[0]["params"]["level_id"], "1") << "it names the level moved to";
    ASSERT_TRUE(RunUntil([] { return Flow()->CurrentLevel() && Flow()->CurrentLevelId() == 1; }, 1.0));
}

TEST_F(GamePlayFlow, InTestAppModeSkipAndHintAreGrantedWithoutAnAd) {
    AppManager::testAppFromCommandLine = true;
    RunToFirstLevel();
    ASSERT_TRUE(AppManager::TestAppMode());
    Flow()->OnShowHint();
    EXPECT_EQ(Count("af_use_hint"), 1);
    EXPECT_TRUE(HintController::instance->isShowing) << "level 1 has a hint to show";
    EXPECT_FALSE(Flow()->IsClickReward());

    Flow()->OnSkipLevel();
    EXPECT_EQ(Count("af_level_skip"), 1);
    EXPECT_EQ(Record().Current, 1);
    EXPECT_EQ(Opened(kNoAds), 0);
    EXPECT_EQ(Count("af_rewarded_logicgame"), 0);
    ASSERT_TRUE(RunUntil([] { return Flow()->CurrentLevelId() == 1 && Flow()->CurrentLevel(); }, 1.0));
    EXPECT_FALSE(Flow()->ShouldShowIntersAd(Navigation::NoWhere)) << "no interstitial in test-app mode";
}

TEST_F(GamePlayFlow, ASkipOfAPassedLevelLeavesTheSkipListAlone) {
    RunToFirstLevel();
    // This is the catalogue level's own Win, not the fixture's: the level becomes passed while the
    // flow's attempt stays open and can still be skipped.
    LevelManager::instance->CurrentLevel()->Win();
    AppManager::Instance->IsTestApp = true;
    Flow()->OnSkipLevel();
    // A lone ";" is the list with no level in it; compare the test of a level without a record,
    // where a skip does enter it.
    EXPECT_EQ(Record().LevelsSkip, ";");
    EXPECT_EQ(Record().Current, 1);
}

TEST_F(GamePlayFlow, InterstitialsWaitForTheStartDelayAndTheStepAfterTheLastFullScreenAd) {
    auto ads = std::make_shared<FlowTest::FakeAdManager>();
    ads->interstitialReady = true;
    Halvex::Ads::AdManagerFactory::SetAdManager(ads);
    RunToFirstLevel();
    GamePlayController& flow = *Flow();
    // If reaching the level took 25 s or more, the start-delay check below would test nothing.
    ASSERT_LT(Now(), 25.0);
    EXPECT_FALSE(flow.ShouldShowIntersAd(Navigation::NoWhere)) << "the player has not got past level 1";
    // Lifts the level condition by hand, which leaves the start delay as the only reason to
    // refuse.
    Record().LastProcessing = 1;
    EXPECT_FALSE(flow.ShouldShowIntersAd(Navigation::NoWhere)) << "none before 25 s";
    RunUntil([this] { return Now() >= 25.0; });
    EXPECT_TRUE(flow.ShouldShowIntersAd(Navigation::NoWhere));
    EXPECT_FALSE(flow.ShouldShowIntersAd(Navigation::NextLevel)) << "another gated navigation is pending";

    // Asking for eligibility also writes to the trace: one entry when the pacing rules allow an
    // ad, a second when one is loaded too. The counts at the end, 2 and 1, come from this
    // difference.
    EXPECT_TRUE(flow.IsIntersAdsEligible(Navigation::NoWhere));
    EXPECT_EQ(Count("af_inters_logicgame"), 1);
    EXPECT_EQ(Count("af_inters_good_network"), 1);
    flow.ShowInterstitialAd(Navigation::NextLevel);
    EXPECT_EQ(ads->shownInterstitials, std::vector<std::string>{"NextLevel"});
    EXPECT_EQ(Count("af_inters_api_called"), 1);
    // The fake reports no shown ad, so the test itself tells the flow, which starts the 15 s step
    // from now.
    flow.UpdateTotalIntersAds();
    const double shownAt = Now();
    RunUntil([&] { return Now() >= shownAt + 14.9; });
    EXPECT_FALSE(flow.ShouldShowIntersAd(Navigation::NoWhere)) << "none within 15 s of the last";
    RunUntil([&] { return Now() >= shownAt + 15.0; });
    EXPECT_TRUE(flow.ShouldShowIntersAd(Navigation::NoWhere));

    flow.UpdateTotalRewardedAds();
    EXPECT_FALSE(flow.ShouldShowIntersAd(Navigation::NoWhere)) << "a paid rewarded ad restarts the clock";
    ads->interstitialReady = false;
    RunSeconds(15.1);
    EXPECT_FALSE(flow.IsIntersAdsEligible(Navigation::NoWhere)) << "due, but none is loaded";
    EXPECT_EQ(Count("af_inters_logicgame"), 2);
    EXPECT_EQ(Count("af_inters_good_network"), 1);
}

TEST_F(GamePlayFlow, TheRemoteConfigurationSetsThePacing) {
    GamePlayController::remoteIntSource = [](std::string_view key, int fallback) {
        // Keys other than these two get the caller's fallback back, so only the two pacing values
        // change.
        return key == GamePlayController::KeyIntersStartDelay ? 5 : key == GamePlayController::KeyIntersStep ? 100
                                                                                                              : fallback;
    };
    EXPECT_EQ(GamePlayController::IntersStartDelay(), 5);
    EXPECT_EQ(GamePlayController::IntersStep(), 100);
    // Without a source the built-in values apply again, 25 s and 15 s.
    GamePlayController::remoteIntSource = nullptr;
    EXPECT_EQ(GamePlayController::IntersStartDelay(), 25);
    EXPECT_EQ(GamePlayController::IntersStep(), 15);
}

TEST_F(GamePlayFlow, PastTheLastLevelTheComingSoonPopupGoesRoundToLevelOne) {
    // With the catalogue cut to ids 0 and 1, the second win already runs out of levels.
    RunToFirstLevel(2);
    Win();
    ASSERT_TRUE(RunUntil([this] { return Opened(kResults) == 1; }, 1.6));
    ASSERT_TRUE(GoOnFromResults());
    ASSERT_TRUE(RunUntil([] { return Flow()->CurrentLevelId() == 1 && Flow()->CurrentLevel(); }, 5.0));
    Win();
    ASSERT_TRUE(RunUntil([this] { return Opened(kResults) == 2; }, 1.6));
    ASSERT_TRUE(GoOnFromResults());
    ASSERT_TRUE(RunUntil([this] { return IsOpen(kComingSoon); }, 5.0));
    EXPECT_EQ(Record().Current, 1) << "the last level stays current while the popup shows";
    EXPECT_EQ(Opened(kResults), 2);
    ASSERT_TRUE(Tap("ButtonCloseComingSoon"));
    EXPECT_FALSE(IsOpen(kComingSoon));
    ASSERT_TRUE(RunUntil([] { return Flow()->CurrentLevel() != nullptr; }, 0.5));
    EXPECT_EQ(Flow()->CurrentLevelId(), 0);
    EXPECT_EQ(Record().Current, 0);
    // The progress mark stays one past the last id, 2, although play has gone back to id 0.
    EXPECT_EQ(Record().LastProcessing, 2);
}

TEST_F(GamePlayFlow, ALevelChangeUnderWayIgnoresFurtherPlayNextAndSkipRequests) {
    RunToFirstLevel();
    Flow()->ProcessNextLevel();
    ASSERT_TRUE(Flow()->IsLevelChangePending());
    Flow()->ProcessNextLevel();
    EXPECT_FALSE(Flow()->SelectLevel(4));
    EXPECT_FALSE(Flow()->SelectLevelReload(4));
    // There is no ad network in this run, so a skip that got through would have opened the no-ads
    // notice.
    Flow()->OnSkipLevel();
    EXPECT_EQ(Opened(kNoAds), 0);
    RunSeconds(0.3);
    EXPECT_FALSE(Flow()->IsLevelChangePending());
    EXPECT_EQ(Flow()->CurrentLevelId(), 1) << "one level on, not two";
    EXPECT_EQ(Record().Current, 1);
    // Refused only while a change is pending: with the change done, a selection is accepted again.
    EXPECT_TRUE(Flow()->SelectLevel(3));
}

TEST_F(GamePlayFlow, ARestartAfterTheLevelWasRemovedPlaysTheSameLevel) {
    RunToFirstLevel();
    // Id 2 has not been started before, so this first start counts 0 earlier plays and the restart
    // below makes it 1.
    ASSERT_TRUE(Flow()->SelectLevelReload(2));
    world->TickFrames(1);
    Flow()->RemoveLevel();
    world->TickFrames(1);
    EXPECT_EQ(Flow()->CurrentLevel(), nullptr);
    Engine::GameObject* parent = Flow()->transParentLevel.Get();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->transform().childCount(), 0u) << "nothing of the level outlives it";
    Flow()->ReloadCurrentLevel();
    ASSERT_TRUE(Flow()->CurrentLevel());
    EXPECT_EQ(Flow()->CurrentLevel()->LevelId(), 2);
    EXPECT_EQ(Flow()->NumOfLevelPlayed(), 1);
}

TEST_F(GamePlayFlow, ARepeatedStartOfAWonLevelCountsAsWonBeforeAndAFirstStartNever) {
    RunToFirstLevel();
    GameData::SetWinLevel(3);  // level number 3, index 2, never started
    ASSERT_TRUE(Flow()->SelectLevelReload(2));
    EXPECT_EQ(Flow()->NumOfLevelPlayed(), 0);
    // The stored win alone is not enough: a first start reports false, and only the repeat below
    // reports true.
    EXPECT_FALSE(Flow()->LevelHasWon());
    ASSERT_TRUE(Flow()->SelectLevelReload(2));
    EXPECT_EQ(Flow()->NumOfLevelPlayed(), 1);
    EXPECT_TRUE(Flow()->LevelHasWon());
    EXPECT_EQ(GameData::UserLevelMax(), 3);
}

TEST_F(GamePlayFlow, NoTemplateAnywhereOpensComingSoonInsteadOfStartingNothing) {
    RunToFirstLevel();
    // An empty template for whatever level is asked, so neither the lobby nor the flow can find
    // one to start.
    Utils::SetLevelTemplateSource([](int) { return LevelTemplate{}; });
    const auto comingSoon = CountCalls(Flow()->menuGame.openComingSoonPopup);
    Menu& lobby = *Menu::instance;
    lobby.availableLevelTemplate.reset();
    lobby.LoadLastProcessingLevel();
    EXPECT_EQ(lobby.availableLevelId, 0);
    EXPECT_FALSE(lobby.availableLevelTemplate);
    Flow()->StartLevelWithTemplate(lobby.availableLevelTemplate, lobby.availableLevelId, true);
    EXPECT_TRUE(IsOpen(kComingSoon));
    EXPECT_FALSE(Flow()->SelectLevel(0));
    // One call came from StartLevelWithTemplate and one from the refused SelectLevel.
    EXPECT_EQ(*comingSoon, 2);
    EXPECT_TRUE(Flow()->CurrentLevel()) << "the level being played stays";
    // The fixture's TearDown does not restore this source. The checks above are not fatal, so this
    // line is reached even when one fails.
    Utils::SetLevelTemplateSource(nullptr);
}

TEST_F(GamePlayFlow, ALevelWithoutACatalogueRecordCountsAsNotPassed) {
    RunToFirstLevel();
    LevelManager::instance->Load();  // a rebuilt catalogue has no current level yet
    ASSERT_EQ(LevelManager::instance->CurrentLevel(), nullptr);
    // There is no record to mark as passed now, yet the win must still be reported and saved.
    Win();
    EXPECT_EQ(Count(kAchieved), 1);
    EXPECT_EQ(Record().LastWin, 0);

    ASSERT_TRUE(Flow()->SelectLevelReload(0));
    AppManager::Instance->IsTestApp = true;
    Flow()->OnSkipLevel();
    // The level, reloaded but not passed in the new catalogue, is entered in the skip list.
    EXPECT_TRUE(Record().ContainsLevelSkip(0));
}

TEST_F(GamePlayFlow, BackFromTheBackgroundAnUnansweredRewardedAdLetsPlayGoOn) {
    auto ads = std::make_shared<FlowTest::FakeAdManager>();
    ads->rewardedReady = true;
    Halvex::Ads::AdManagerFactory::SetAdManager(ads);
    RunToFirstLevel();
    Flow()->OnShowHint();
    ASSERT_TRUE(Flow()->WaitRewarded());
    EXPECT_FALSE(GameData::IsPlaying);
    world->SetApplicationPause(true);
    EXPECT_FALSE(GameData::IsPlaying);
    // Coming back ends the wait for an outcome, which may never arrive, and lets play go on.
    world->SetApplicationPause(false);
    EXPECT_FALSE(Flow()->WaitRewarded());
    EXPECT_TRUE(GameData::IsPlaying);

    ads->Dismiss();  // the outcome that arrives after all ends the request
    EXPECT_FALSE(Flow()->IsClickReward());
}

TEST_F(GamePlayFlow, CoinAndMultiplierRequestsWithoutAnAdUndoTheirPressTwoSecondsLater) {
    RunToFirstLevel();
    int shopButtonsEnabled = 0;
    // Replaces the link instead of wrapping it as CountCalls does, so the original is not called
    // here.
    Flow()->menuGame.enableButtonClickOnShopPopup = [&shopButtonsEnabled] { ++shopButtonsEnabled; };
    BusCount<OnRewardedWinMultiplyCoinRunningResumeEvent> resumed;
    const auto notices = CountCalls(Flow()->menuGame.onShowPopupNoAds);
    Flow()->OnViewRewardedToEarnCoin();
    // Made in the same frame as the coin request and still answered with its own notice, so these
    // two do not block each other as skip and hint do.
    Flow()->OnViewRewardedToMultiplyCoin();
    EXPECT_EQ(*notices, 2);
    RunSeconds(1.95);
    EXPECT_EQ(shopButtonsEnabled + resumed(), 0);
    RunSeconds(0.1);
    EXPECT_EQ(shopButtonsEnabled, 1);
    EXPECT_EQ(resumed(), 1);
}

}  // namespace
