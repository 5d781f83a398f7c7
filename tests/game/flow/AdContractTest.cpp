/*
 * Checks what becomes of an ad outcome on its way from the ad manager to the game. An outcome
 * raised on the fake reaches the listeners a RewardedManager has put on it, and these send the
 * matching bus event, which the counters here tally. The fake therefore has to be in the factory
 * before the RewardedManager is made. The other tests look at the pieces alone: the factory's
 * default manager, the online check, the placement's text and the listener list during a raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Reachability.h"
#include "game/ads/AdManagerFactory.h"
#include "game/ads/AdNotification.h"
#include "game/ads/AdPlacement.h"
#include "game/ads/MediationAdManager.h"
#include "game/ads/RewardedManager.h"
#include "game/core/Events.h"
#include "game/core/Utils.h"
#include "tests/game/flow/BusCount.h"
#include "tests/game/flow/FakeAdManager.h"

namespace {

using namespace Halvex::Plink;
using Halvex::Ads::AdManagerFactory;
using Halvex::Ads::AdNotification;
using Halvex::Ads::AdPlacement;
using FlowTest::BusCount;
using FlowTest::FakeAdManager;

class AdContract : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reachability::Force(true);
        fake = std::make_shared<FakeAdManager>();
        // Installed before a test calls MakeRewardedManager, so the component's listeners land on
        // this fake; the ListenerCount checks rely on that.
        AdManagerFactory::SetAdManager(fake);
    }
    void TearDown() override {
        // The factory outlives the test, so the fake is taken out again and the next test does not
        // inherit it.
        AdManagerFactory::SetAdManager(nullptr);
        Engine::Reachability::Reset();
    }
    Halvex::Ads::RewardedManager* MakeRewardedManager() {
        return Engine::GameObject::Create("RewardedManager")->AddComponent<Halvex::Ads::RewardedManager>();
    }

    Engine::World world;
    std::shared_ptr<FakeAdManager> fake;
};

// The bus events a paid reward can turn into, counted together.
struct RewardEvents {
    // Making a counter sets its event type's shared count back to zero, so a second RewardEvents
    // alive at the same time would wipe and share the first one's counts.
    BusCount<OnRewardedAdsSkipEvent> skip;
    BusCount<OnRewardedAdsHintEvent> hint;
    BusCount<OnRewardedAdsClaimCatSkinEvent> catSkin;
    BusCount<OnRewardedAdsClaimHouseSkinEvent> houseSkin;
    BusCount<OnRewardedAdsEarnCoinEvent> earnCoin;
    BusCount<OnRewardedAdsWinMultiplyCoinEvent> multiply;

    // The order here has to match the columns of Case::events in the placement test, which
    // compares the two lists position by position.
    std::vector<int> Counts() const { return {skip(), hint(), catSkin(), houseSkin(), earnCoin(), multiply()}; }
};

TEST(AdManagerFactoryTest, HandsOutOneMediationManagerThatWithoutANetworkNeverHasAnAd) {
    Engine::World world;
    // Drops a manager set earlier, so that GetAdManager has to supply its own.
    AdManagerFactory::SetAdManager(nullptr);
    Halvex::Ads::AAdManager& first = AdManagerFactory::GetAdManager();
    EXPECT_EQ(&first, &AdManagerFactory::GetAdManager());
    ASSERT_NE(dynamic_cast<Halvex::Ads::MediationAdManager*>(&first), nullptr);

    int notified = 0;
    // One listener serves three notifications: the test expects none of them, so a single total of
    // zero is enough.
    const auto count = [&notified](Halvex::Ads::AAdManager&, const Halvex::Ads::EventArgs&) { ++notified; };
    first.RewardedAdShowFailed.AddListener(count);
    first.RewardedAdDismissed.AddListener(count);
    first.RewardedForCount.AddListener(count);
    BusCount<FullscreenAdsShownEvent> shown;
    BusCount<FullscreenAdsHiddenEvent> hidden;
    EXPECT_FALSE(first.ShowRewardedVideoAd(AdPlacement::SkipLevel));
    EXPECT_FALSE(first.ShowInterstitialAd("NextLevel"));
    EXPECT_FALSE(first.IsRewardedVideoAvailable());
    EXPECT_FALSE(first.IsInterstitialAdAvailable());
    // Two frames leave time for a notification that is put off rather than sent from within the
    // refused calls.
    world.TickFrames(2);
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(hidden(), 0);
    AdManagerFactory::SetAdManager(nullptr);
}

TEST_F(AdContract, EachPaidPlacementBecomesItsBusEventAndCountsLast) {
    struct Case {
        std::string_view placement;
        std::vector<int> events;  // skip, hint, cat skin, house skin, coins, multiplier
    };
    // The last two rows send none of the six events: UnlockLevel has no column here, and
    // "showhint" differs from ShowHint in case, so it is treated as an unknown placement. Both
    // still have to count.
    const std::vector<Case> cases = {
        {AdPlacement::SkipLevel, {1, 0, 0, 0, 0, 0}},      {AdPlacement::ShowHint, {0, 1, 0, 0, 0, 0}},
        {AdPlacement::ClaimCatSkin, {0, 0, 1, 0, 0, 0}},   {AdPlacement::ClaimHouseSkin, {0, 0, 0, 1, 0, 0}},
        {AdPlacement::EarnCoin, {0, 0, 0, 0, 1, 0}},       {AdPlacement::WinMultiplyCoin, {0, 0, 0, 0, 0, 1}},
        {AdPlacement::UnlockLevel, {0, 0, 0, 0, 0, 0}},    {"showhint", {0, 0, 0, 0, 0, 0}},
    };
    MakeRewardedManager();
    std::vector<std::string> order;
    fake->RewardedAdsHint.AddListener([&order](auto&, const auto&) { order.push_back("hint"); });
    fake->RewardedAdsUnlockLevel.AddListener([&order](auto&, const auto&) { order.push_back("unlock"); });
    fake->RewardedForCount.AddListener([&order](auto&, const Halvex::Ads::EventArgs& args) {
        // The placement travels as plain EventArgs, so it is recovered by a cast; other arguments
        // would give "count ?" and fail the comparison below.
        const auto* placement = dynamic_cast<const AdPlacement*>(&args);
        order.push_back("count " + (placement ? placement->GetPlacementName() : std::string("?")));
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement));
        // Made anew for each case, which zeroes the counts; otherwise the ShowHint row would still
        // see the skip of the row before.
        RewardEvents events;
        order.clear();
        fake->Pay(c.placement);
        EXPECT_EQ(events.Counts(), c.events);
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.back(), "count " + std::string(c.placement)) << "every paid reward counts, last";
        if (c.placement == AdPlacement::ShowHint) {
            EXPECT_EQ(order, (std::vector<std::string>{"hint", "count ShowHint"}));
        }
        if (c.placement == AdPlacement::UnlockLevel) {
            EXPECT_EQ(order.front(), "unlock");
        }
    }
}

// Load comes first, so if a loaded ad were passed on as a failure, the failure count would be 2
// instead of 1. Two dismissals count twice: repeats are not merged.
TEST_F(AdContract, FailedAndDismissedAdsReachTheBusAndALoadedAdDoesNot) {
    MakeRewardedManager();
    BusCount<OnRewardedShowFailEvent> failed;
    BusCount<OnRewardedDismissedEvent> dismissed;
    RewardEvents rewards;
    fake->Load();
    fake->FailToShow();
    fake->Dismiss();
    fake->Dismiss();
    EXPECT_EQ(failed(), 1);
    EXPECT_EQ(dismissed(), 2);
    EXPECT_EQ(rewards.Counts(), std::vector<int>(6, 0));
}

TEST_F(AdContract, ADisabledRewardedManagerLetsNoRewardThroughAndReEnablingDoesNotDoubleIt) {
    Halvex::Ads::RewardedManager* manager = MakeRewardedManager();
    // The test has added no listener of its own to the fake, so this one is the manager's.
    EXPECT_EQ(fake->RewardedAdsSkip.ListenerCount(), 1);
    BusCount<OnRewardedAdsSkipEvent> skips;
    manager->gameObject().SetActive(false);
    EXPECT_EQ(fake->RewardedAdsSkip.ListenerCount(), 0);
    EXPECT_EQ(fake->RewardedAdDismissed.ListenerCount(), 0);
    fake->Pay(AdPlacement::SkipLevel);
    EXPECT_EQ(skips(), 0);
    manager->gameObject().SetActive(true);
    // A listener added again without the old one being removed would make this single payment
    // arrive as two skips.
    fake->Pay(AdPlacement::SkipLevel);
    EXPECT_EQ(skips(), 1);
}

TEST_F(AdContract, RewardedAdsAreAvailableOnlyOnlineAndOfflineTheManagerIsNotAsked) {
    fake->rewardedReady = true;
    Engine::Reachability::Force(false);
    EXPECT_FALSE(Utils::RewardedAdsAvailable());
    EXPECT_EQ(fake->rewardedAvailabilityAsked, 0);
    Engine::Reachability::Force(true);
    EXPECT_TRUE(Utils::RewardedAdsAvailable());
    fake->rewardedReady = false;
    EXPECT_FALSE(Utils::RewardedAdsAvailable());
    // Two online calls, two questions; the offline call before them added none.
    EXPECT_EQ(fake->rewardedAvailabilityAsked, 2);
}

TEST(AdPlacementTest, PrintsPlacementRewardAndAmount) {
    // An empty reward keeps its separators, which leaves two spaces between the colons.
    EXPECT_EQ(AdPlacement("EarnCoin", "", 5).ToString(), "EarnCoin :  : 5");
    EXPECT_EQ(AdPlacement("SkipLevel", "coins", -2).ToString(), "SkipLevel : coins : -2");
}

TEST(AdNotificationTest, ARaiseWalksTheListAsItWasWhenItBegan) {
    FakeAdManager sender;
    AdNotification notification;
    std::vector<std::string> calls;
    // Declared before the first listener, which captures it by reference and reads it only during
    // the raise, when the real token has been stored.
    AdNotification::Token second = 0;
    notification.AddListener([&](auto&, const auto&) {
        calls.push_back("first");
        notification.RemoveListener(second);  // still called by this raise
        notification.AddListener([&](auto&, const auto&) { calls.push_back("added"); });
    });
    second = notification.AddListener([&](auto&, const auto&) { calls.push_back("second"); });
    // A null listener is refused with token 0 and does not enter the count checked at the end.
    EXPECT_EQ(notification.AddListener(nullptr), 0u);
    notification.Raise(sender, Halvex::Ads::EventArgs::Empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    // Two were registered, "second" was removed and "added" joined during the raise: 2 - 1 + 1 =
    // 2.
    EXPECT_EQ(notification.ListenerCount(), 2);
}

}  // namespace
