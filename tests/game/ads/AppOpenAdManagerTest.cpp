/*
 * Drives the app-open ad manager against a simulated ad SDK and checks when it loads, shows,
 * replaces and retries ads. Time is simulated: ticking the world lets loads and shows progress,
 * while advancing the device clock ages an ad without running a frame. Results are read from the
 * manager, from the SDK's load count, from counters on the loaded and dismissed events, and from
 * the recorded ad entries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/DeviceClock.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/core/Events.h"
#include "sdk/AdOverlay.h"
#include "tests/game/ads/SimulatedAdsFixture.h"
#include "tests/game/flow/BusCount.h"

namespace {

using Halvex::Ads::AOAMode;
using Halvex::Ads::AppOpenAdDismissedEvent;
using Halvex::Ads::AppOpenAdLoadedEvent;
using Halvex::Ads::AppOpenAdManager;
using FlowTest::BusCount;

class AppOpenAds : public AdsTest::SimulatedAds {
protected:
    // The manager is a singleton that outlives a test, so it is reset before this fixture's SDK is
    // plugged in.
    AppOpenAds() {
        AppOpenAdManager::ResetInstance();
        AppOpenAdManager::UseSdk(&appOpen);
    }
    // Drops the manager before unplugging the SDK. The appOpen object belongs to the base class,
    // so it is still alive at this point.
    ~AppOpenAds() override {
        AppOpenAdManager::ResetInstance();
        AppOpenAdManager::UseSdk(nullptr);
    }

    // One second is enough for the first load to be answered. With "appOpenFill" off that answer
    // is a failure, and the manager comes back without an ad.
    AppOpenAdManager& Loaded() {
        AppOpenAdManager& manager = AppOpenAdManager::Instance();
        manager.Initialize();
        world.TickSeconds(1.0);
        return manager;
    }

    BusCount<AppOpenAdLoadedEvent> loaded;
    BusCount<AppOpenAdDismissedEvent> dismissed;
};

TEST_F(AppOpenAds, AnAdIsAvailableUntilItIsFourHoursOldThenItIsReplaced) {
    AppOpenAdManager& manager = Loaded();
    ASSERT_EQ(loaded(), 1);
    // 14340 seconds, one minute short of the four hours (14400) at which the ad goes stale.
    Engine::DeviceClock::Advance(3 * 3600 + 59 * 60);
    EXPECT_TRUE(manager.IsAoaAvailable());
    Engine::DeviceClock::Advance(60);
    // This query has a side effect: finding the ad stale also starts the next load, which is why
    // the count is already 2 with no tick in between.
    EXPECT_FALSE(manager.IsAoaAvailable());
    EXPECT_EQ(appOpen.loadCount(), 2);  // the stale ad's replacement was asked for at once
    world.TickSeconds(1.0);
    EXPECT_EQ(loaded(), 2);
    EXPECT_TRUE(manager.IsAoaAvailable());
}

TEST_F(AppOpenAds, OnlyTheLatestLoadCountsAStaleAnswerIsDropped) {
    AppOpenAdManager& manager = Loaded();
    // Two loads back to back: the second supersedes the first, so one more loaded event arrives
    // and the total is 2, not 3.
    manager.LoadAppOpenAd();
    manager.LoadAppOpenAd();
    world.TickSeconds(1.0);
    EXPECT_EQ(loaded(), 2);  // the first load's and the last one's, not the one in between
}

TEST_F(AppOpenAds, FailedLoadsTryEachUnitHalfASecondApartThenWaitSixteenSeconds) {
    // Must come before Loaded, so that the very first request already fails.
    Configure({{"appOpenFill", false}});
    AppOpenAdManager& manager = Loaded();
    // Reaching the fourth failure takes 0.5 + 0.5 + 16 = 17 seconds of waiting plus the load
    // times, which fits well within 40.
    world.TickSeconds(40.0);
    std::vector<double> delays;
    std::vector<int> units;
    for (const auto& entry : Ads("LoadFailed", "appOpen")) delays.push_back(entry["retryIn"]);
    for (const auto& entry : Ads("Load", "appOpen")) units.push_back(entry["unitIndex"]);
    ASSERT_GE(delays.size(), 4u);
    // Units 0 and 1 fail and are each followed by a half second wait; unit 2 ends the round, so
    // its wait is 16 seconds, and the fourth try starts again at unit 0.
    EXPECT_EQ(std::vector<double>(delays.begin(), delays.begin() + 4), (std::vector<double>{0.5, 0.5, 16, 0.5}));
    EXPECT_EQ(std::vector<int>(units.begin(), units.begin() + 4), (std::vector<int>{0, 1, 2, 0}));
    EXPECT_FALSE(manager.IsAoaAvailable());
}

TEST_F(AppOpenAds, ADismissalIsAnnouncedAndTheNextAdLoadsFiveSecondsLater) {
    AppOpenAdManager& manager = Loaded();
    manager.ShowAoa(AOAMode::AppSwitch);
    EXPECT_TRUE(manager.IsShowingAppOpenAd());  // from the moment the show starts
    EXPECT_TRUE(AppOpenAdManager::IsShowingNow());
    world.TickSeconds(5.5);
    EXPECT_EQ(dismissed(), 1);
    EXPECT_FALSE(manager.IsShowingAppOpenAd());
    EXPECT_FALSE(manager.IsAoaAvailable());
    // This is 9.5 seconds after the show and no reload has begun, so the dismissal came later than
    // 4.5 seconds. The next tick reaches 11.5, leaving time for both the reload and its answer.
    world.TickSeconds(4.0);
    EXPECT_EQ(appOpen.loadCount(), 1);
    world.TickSeconds(2.0);
    EXPECT_EQ(appOpen.loadCount(), 2);
    EXPECT_TRUE(manager.IsAoaAvailable());
    ASSERT_EQ(Ads("Impression", "appOpen").size(), 1u);
    EXPECT_DOUBLE_EQ(Ads("Impression", "appOpen")[0]["revenue"].get<double>(), 0.002);
}

TEST_F(AppOpenAds, AFailureToOpenReloadsAtOnceWithoutADismissal) {
    Configure({{"appOpenFails", true}});
    AppOpenAdManager& manager = Loaded();
    manager.ShowAoa(AOAMode::AppSwitch);
    // Far shorter than the five second pause after a dismissal, so a second load by now shows that
    // the failure path skips that pause.
    world.TickSeconds(0.3);
    EXPECT_FALSE(manager.IsShowingAppOpenAd());
    EXPECT_EQ(appOpen.loadCount(), 2);
    EXPECT_EQ(dismissed(), 0);
}

TEST_F(AppOpenAds, ShowingWithoutALoadedAdDoesNothing) {
    Configure({{"appOpenFill", false}});
    AppOpenAdManager& manager = Loaded();
    manager.ShowAoa(AOAMode::CoolStarts);
    EXPECT_FALSE(manager.IsShowingAppOpenAd());
    EXPECT_EQ(appOpen.ShownOverlay(), nullptr);
}

}  // namespace
