/*
 * Drives a mediation manager over a simulated ad network and checks what comes out of loading,
 * showing, closing and failing. Tests hand the network its settings, let the manager initialise
 * and preload, and then move time on by ticking the world. Results are read from three places: the
 * list filled by the reward listeners, the shown and hidden counters on the event bus, and the ad
 * entries of the trace. The retry delay is also checked alone, without a world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdPlacement.h"
#include "game/ads/MediationAdManager.h"
#include "game/core/Events.h"
#include "sdk/AdOverlay.h"
#include "tests/game/ads/SimulatedAdsFixture.h"
#include "tests/game/flow/BusCount.h"

namespace {

using namespace Halvex::Plink;
using Halvex::Ads::AAdManager;
using Halvex::Ads::AdPlacement;
using Halvex::Ads::EventArgs;
using Halvex::Ads::MediationAdManager;
using FlowTest::BusCount;

// The mediation manager over its own simulated network, started and preloaded.
class MediationAds : public AdsTest::SimulatedAds {
protected:
    // Settings go in before Init and PreloadAds so that the first loads already meet them. The
    // closing second gives those loads time to finish, because tests ask for an ad straight after
    // Start.
    void Start(const nlohmann::json& settings = nlohmann::json::object()) {
        Configure(settings);
        manager.Init(false);
        manager.PreloadAds();
        world.TickSeconds(1.0);
    }

    // Placements of every paid reward, in order, by notification.
    void ListenToRewards() {
        // The cast is unchecked: it holds just as long as the two reward notifications are raised
        // with an AdPlacement as their argument. The failure and dismissal listeners below ignore
        // theirs.
        manager.RewardedAdsSkip.AddListener([this](AAdManager&, const EventArgs& e) {
            paid.push_back("skip:" + static_cast<const AdPlacement&>(e).GetPlacementName());
        });
        manager.RewardedForCount.AddListener([this](AAdManager&, const EventArgs& e) {
            paid.push_back("count:" + static_cast<const AdPlacement&>(e).GetPlacementName());
        });
        manager.RewardedAdShowFailed.AddListener([this](AAdManager&, const EventArgs&) { paid.push_back("failed"); });
        manager.RewardedAdDismissed.AddListener([this](AAdManager&, const EventArgs&) { paid.push_back("dismissed"); });
    }

    // Points at the base fixture's network, which is constructed before this member and destroyed
    // after it, so the pointer stays valid for the manager's whole life.
    MediationAdManager manager{&mediation};
    std::vector<std::string> paid;
    BusCount<FullscreenAdsShownEvent> shown;
    BusCount<FullscreenAdsHiddenEvent> hidden;
};

TEST_F(MediationAds, ARewardedAdPaysItsPlacementAtTheEndOfItsCountdownAndReloads) {
    Start({{"adSeconds", 3}});
    ListenToRewards();
    ASSERT_TRUE(manager.IsRewardedVideoAvailable());
    ASSERT_TRUE(manager.ShowRewardedVideoAd(AdPlacement::SkipLevel));
    EXPECT_EQ(shown(), 1);
    world.TickSeconds(2.0);
    EXPECT_TRUE(paid.empty());  // still counting down
    // 2.0 + 1.5 = 3.5 s, past the 3 s countdown. The fixture turns autoClose on, so the ad also
    // closes itself within this span, and the dismissal has to follow both reward notifications.
    world.TickSeconds(1.5);
    EXPECT_EQ(paid, (std::vector<std::string>{"skip:SkipLevel", "count:SkipLevel", "dismissed"}));
    EXPECT_EQ(hidden(), 1);
    world.TickSeconds(1.0);
    EXPECT_TRUE(manager.IsRewardedVideoAvailable());  // reloaded after the show
    ASSERT_EQ(Ads("Impression", "rewarded").size(), 1u);
    EXPECT_EQ(Ads("Impression", "rewarded")[0]["placement"], "SkipLevel");
}

TEST_F(MediationAds, AShowIsRefusedWhileAnotherFullscreenAdIsUp) {
    Start();
    ASSERT_TRUE(manager.ShowInterstitialAd("NextLevel"));
    EXPECT_FALSE(manager.ShowRewardedVideoAd(AdPlacement::ShowHint));
    EXPECT_FALSE(manager.ShowInterstitialAd("NextLevel"));
    // Six seconds outlast the interstitial, so the rewarded ad is accepted afterwards. The counts
    // of one prove that the two refused shows raised no events of their own.
    world.TickSeconds(6.0);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(hidden(), 1);
    EXPECT_TRUE(manager.ShowRewardedVideoAd(AdPlacement::ShowHint));
}

TEST_F(MediationAds, ClosingARewardedAdEarlyPaysNothing) {
    Start({{"autoClose", false}});
    ListenToRewards();
    ASSERT_TRUE(manager.ShowRewardedVideoAd(AdPlacement::SkipLevel));
    world.TickSeconds(1.0);
    ASSERT_NE(mediation.ShownOverlay(), nullptr);
    // Closed one second in, before the countdown has ended, so the dismissal is the sole
    // notification. The hidden event still comes, because whatever waits for the ad to end must go
    // on.
    mediation.ShownOverlay()->Close();
    world.TickSeconds(1.0);
    EXPECT_EQ(paid, (std::vector<std::string>{"dismissed"}));
    EXPECT_EQ(hidden(), 1);
}

TEST_F(MediationAds, WithoutAutoCloseTheAdWaitsForItsCloseButton) {
    Start({{"autoClose", false}, {"adSeconds", 1}});
    ListenToRewards();
    ASSERT_TRUE(manager.ShowRewardedVideoAd(AdPlacement::SkipLevel));
    // Three seconds against a one-second countdown: the reward is paid when the countdown ends,
    // while the dismissal and the hidden event wait for Close.
    world.TickSeconds(3.0);
    EXPECT_EQ(paid, (std::vector<std::string>{"skip:SkipLevel", "count:SkipLevel"}));
    EXPECT_EQ(hidden(), 0);
    ASSERT_NE(mediation.ShownOverlay(), nullptr);
    EXPECT_TRUE(mediation.ShownOverlay()->countdownOver());
    mediation.ShownOverlay()->Close();
    world.TickSeconds(0.5);
    EXPECT_EQ(hidden(), 1);
}

TEST_F(MediationAds, ALateRewardReachesItsOwnPlacementOnceEvenAfterAnInterstitialStarted) {
    Start({{"lateReward", true}, {"adSeconds", 1}});
    ListenToRewards();
    ASSERT_TRUE(manager.ShowRewardedVideoAd(AdPlacement::SkipLevel));
    // Hidden arrives first; the lobby's gate then starts an interstitial before the reward lands.
    while (hidden() == 0) world.TickFrames(1);
    ASSERT_TRUE(manager.ShowInterstitialAd("NextLevel"));
    world.TickSeconds(3.0);
    // The reward must name SkipLevel although NextLevel's ad is now up, so it cannot be taken from
    // whichever ad is showing. The dismissal comes first here, the reverse of the usual order, and
    // each reward notification appears once.
    EXPECT_EQ(paid, (std::vector<std::string>{"dismissed", "skip:SkipLevel", "count:SkipLevel"}));
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(hidden(), 2);
}

TEST_F(MediationAds, ADisplayFailureRaisesTheFailureAndGrantsNothing) {
    Start({{"displayFails", true}});
    ListenToRewards();
    // The show is accepted and fails later, during the ticks, so a true result does not promise
    // that an ad was seen.
    ASSERT_TRUE(manager.ShowRewardedVideoAd(AdPlacement::ShowHint));
    world.TickSeconds(7.0);
    EXPECT_EQ(paid, (std::vector<std::string>{"failed"}));
    // Even a failed display raises shown and hidden as a pair, so a listener that pauses on the
    // first is released by the second.
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(hidden(), 1);
}

TEST_F(MediationAds, LoadFailuresAreRetriedAfterDoublingDelaysUpToAMinute) {
    Start({{"failNextLoads", 8}, {"loadSeconds", 0.5}});
    // The waits add up to 254 s and the eight failing loads to 4 s, with one second to spare.
    // Together with the second spent in Start that is 260 s, enough for the ninth load, which ends
    // at about 258.5 s.
    world.TickSeconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 64 + 8 * 0.5 + 1);
    std::vector<double> delays;
    for (const auto& failure : Ads("LoadFailed", "interstitial")) delays.push_back(failure["retryIn"]);
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64, 64}));
    // Each retry's request really waits for its delay: failure, delay, then the load's own time.
    const auto loads = Ads("Load", "interstitial");
    const auto failures = Ads("LoadFailed", "interstitial");
    // Nine loads are the first request plus one retry for each of the eight failures; the ninth
    // succeeds.
    ASSERT_EQ(loads.size(), 9u);
    for (size_t i = 0; i + 1 < loads.size(); ++i) {
        // Load i + 1 is the retry of failure i, so the gap between failure 0 and load 1 must be 2
        // s. The tolerance allows for time moving in whole frames.
        EXPECT_NEAR(loads[i + 1]["t"].get<double>() - failures[i]["t"].get<double>(), delays[i], 0.05) << i;
    }
    EXPECT_TRUE(manager.IsInterstitialAdAvailable());
    EXPECT_EQ(manager.intersRetryAttempt, 0);  // the success reset it: the next failure waits 2 s again
}

TEST_F(MediationAds, WithoutFillNoShowIsPossibleAndNothingIsAnnounced) {
    Start({{"fill", false}});
    EXPECT_FALSE(manager.IsRewardedVideoAvailable());
    EXPECT_FALSE(manager.ShowRewardedVideoAd(AdPlacement::SkipLevel));
    EXPECT_FALSE(manager.ShowInterstitialAd("NextLevel"));
    EXPECT_EQ(shown(), 0);
}

TEST_F(MediationAds, TheBannerLoadsOnceAndAFailedBannerIsNotRetried) {
    BusCount<BannerLoadedEvent> loaded;
    Start();
    EXPECT_TRUE(manager.IsBannerAvailable());
    EXPECT_EQ(loaded(), 1);
    manager.DisplayBannerAd();
    world.TickFrames(3);
    EXPECT_GT(manager.GetBannerLayout().height, 0.0f);
    EXPECT_EQ(Ads("Impression", "banner").size(), 1u);

    // The first banner set this flag. Clearing it by hand makes the check below speak for the
    // recreated banner alone.
    manager.hasLoadedBanner = false;
    Configure({{"bannerFill", false}});
    manager.RecreateBannerAd();
    // 120 s is longer than 64 s, the longest delay used for fullscreen ads, so a retry on that
    // schedule would show up as a second failure.
    world.TickSeconds(120.0);
    EXPECT_FALSE(manager.IsBannerAvailable());
    EXPECT_EQ(Ads("LoadFailed", "banner").size(), 1u);
}

TEST_F(MediationAds, TheAccountsKeyAndUnitIdsNeverReachTheTrace) {
    Start({{"adSeconds", 1}});
    manager.ShowRewardedVideoAd(AdPlacement::SkipLevel);
    world.TickSeconds(3.0);
    manager.ShowInterstitialAd("NextLevel");
    manager.DisplayBannerAd();
    world.TickSeconds(3.0);
    const auto& account = simulation.settings().account;
    for (const auto& entry : Engine::Trace::Entries()) {
        // The whole entry is searched as text, so an id is found under whatever key it stands, and
        // also inside a longer string.
        const std::string text = entry.dump();
        for (const std::string& secret :
             {account.sdkKey, account.interstitialUnitId, account.rewardedUnitId, account.bannerUnitId}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
    }
}

TEST(MediationAdManagerRetry, DelayDoublesFromTwoAndStopsAtSixtyFour) {
    // Attempt n waits 2 to the power n seconds, with n held at 6: attempt 3 gives 8, 6 gives 64,
    // and 7 still gives 64. The row of a million checks that a huge count stays at the cap instead
    // of overflowing.
    const std::vector<std::pair<int, double>> cases{{1, 2}, {2, 4}, {3, 8}, {6, 64}, {7, 64}, {1000000, 64}};
    for (auto [attempt, delay] : cases) EXPECT_EQ(MediationAdManager::RetryDelaySeconds(attempt), delay) << attempt;
}

}  // namespace
