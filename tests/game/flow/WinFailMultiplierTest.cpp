/*
 * Tests the coin multiplier of the results popup, first on a hand-made bar with round numbers and
 * then on the shipped popup. The ad is played by dispatching its reward and dismissal signals, so
 * a test can send them late, twice or in an odd order. A claim waits for an ad only when a
 * GamePlayController exists; otherwise it is dropped and the arrow runs on. Payment is measured as
 * the change in the wallet, and level changes are counted in the trace.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/WinMultiplyCoin.h"
#include "tests/game/flow/WinFailFixture.h"

using Halvex::Plink::GamePlayController;
using Halvex::Plink::Signals;
using Halvex::Plink::WinMultiplyCoin;
using WinFailTest::WinFailResults;

namespace {

// A straight bar of three stretches, 100 units and 0.2 s each: ×2, ×3, ×5
// (the last point's ×7 starts no stretch).
class WinFailBar : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* object = Engine::GameObject::Create("multiplyCoin");
        arrow = &Engine::RectTransform::Create("tranArrow", &object->transform());
        label = Engine::RectTransform::Create("textMultiplyCoin", &object->transform())
                    .gameObject()
                    .AddComponent<Engine::Text>();
        bar = object->AddComponent<WinMultiplyCoin>();
        // All lists and the total time must be filled in before Initialize. 300 units in 0.6 s
        // make the arrow move at 500 units per second.
        bar->tranArrow = arrow;
        bar->textMultiplyCoin = label;
        bar->listPosOfPart = {{0, 0}, {100, 0}, {200, 0}, {300, 0}};
        bar->listAngleOfPart = {10, 0, 0, -10};
        bar->listMultiplyNum = {2, 3, 5, 7};
        bar->timeRunningTotal = 0.6f;
        bar->Initialize();
        // With 10 base coins the three stretches read 20, 30 and 50.
        bar->OnStart(10);
    }

    // A member, so the world exists before SetUp creates objects in it.
    Engine::World world;
    Engine::RectTransform* arrow = nullptr;
    Engine::Text* label = nullptr;
    WinMultiplyCoin* bar = nullptr;
};

struct SweepCase {
    double seconds;  // since the sweep started
    float x;         // where the arrow is
    int coins;       // 10 coins times the multiplier under it
};

class WinFailSweep : public WinFailBar, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(WinFailSweep, TheLabelShowsTheStretchUnderTheArrowBothWays) {
    const SweepCase c = GetParam();
    world.TickSeconds(c.seconds);
    // The sampled points lie 50 units from the nearest boundary, so an error within this tolerance
    // cannot change the multiplier.
    EXPECT_NEAR(arrow->anchoredPosition().x, c.x, 2.0f);
    EXPECT_EQ(bar->multiplyCoin, c.coins);
    EXPECT_EQ(label->text, "+" + std::to_string(c.coins));
}

// One way takes 0.6 s and a full round 1.2 s. At 0.7 s the arrow has come back 0.1 s, or 50 units,
// from 300 to 250; at 1.3 s it is 0.1 s into the second round, at 50.
INSTANTIATE_TEST_SUITE_P(BackAndForth, WinFailSweep,
                         ::testing::Values(SweepCase{0.1, 50, 20}, SweepCase{0.3, 150, 30}, SweepCase{0.5, 250, 50},
                                           SweepCase{0.7, 250, 50},  // on its way back
                                           SweepCase{0.9, 150, 30}, SweepCase{1.1, 50, 20},
                                           SweepCase{1.3, 50, 20}));  // forward again

TEST_F(WinFailBar, TheArrowTurnsWithTheAnglesOfThePoints) {
    // Halfway along the first stretch, whose angles go from 10 to 0, hence 5.
    world.TickSeconds(0.1);
    EXPECT_NEAR(arrow->transform().localEulerAngles().z, 5.0f, 0.3f);
    world.TickSeconds(0.5);  // 0.6 s: at the last point
    EXPECT_NEAR(arrow->transform().localEulerAngles().z, -10.0f, 0.3f);
}

TEST_F(WinFailBar, TheClaimFixesTheMultiplierUnderTheArrowAndTheArrowStops) {
    world.TickSeconds(0.7);  // back over the ×5 stretch
    bar->OnButtonClaimClicked();  // no flow controller: no ad, the arrow runs on at once
    EXPECT_FALSE(bar->isClickReward);
    EXPECT_TRUE(bar->isRunning);

    GamePlayController* flow = Engine::GameObject::Create("Flow")->AddComponent<GamePlayController>();
    // The claim looks for the controller through this static instance, so it must be set before
    // the second click.
    ASSERT_EQ(GamePlayController::instance.Get(), flow);
    bar->OnButtonClaimClicked();
    EXPECT_TRUE(bar->isClickReward);
    EXPECT_FALSE(bar->isRunning);
    // Zero-based: index 2 is the third stretch, ×5.
    EXPECT_EQ(bar->claimIndex, 2);
    const float x = arrow->anchoredPosition().x;
    world.TickSeconds(1.0);
    EXPECT_FLOAT_EQ(arrow->anchoredPosition().x, x);
    EXPECT_EQ(label->text, "+50");

    // Paid late, it is still the multiplier of the tap.
    Signals::Get<Halvex::Plink::OnRewardedAdsWinMultiplyCoinEvent>().Dispatch();
    EXPECT_TRUE(bar->isCollected);
    EXPECT_EQ(bar->multiplyCoin, 50);
}

TEST_F(WinFailBar, AClaimAtTheLastPointTakesTheStretchItEnds) {
    world.TickSeconds(0.6);
    ASSERT_NEAR(arrow->anchoredPosition().x, 300.0f, 1.0f);
    Engine::GameObject::Create("Flow")->AddComponent<GamePlayController>();
    bar->OnButtonClaimClicked();
    // At x = 300 the arrow stands on point 3, but stretches are numbered 0 to 2. The claim must
    // give 2 (×5) and not reach for the ×7 of the last point.
    EXPECT_EQ(bar->claimIndex, 2);
}

TEST(WinFailBarData, ABarWithoutStretchesOrLengthNeverDividesByZero) {
    Engine::World world;
    // No points at all, a single point, and three points in one place, which make two stretches of
    // zero length. The last case also has fewer multipliers than stretches.
    for (const auto& points : {std::vector<Engine::Vec2>{}, std::vector<Engine::Vec2>{{5, 5}},
                               std::vector<Engine::Vec2>{{5, 5}, {5, 5}, {5, 5}}}) {
        auto* bar = Engine::GameObject::Create("multiplyCoin")->AddComponent<WinMultiplyCoin>();
        bar->listPosOfPart = points;
        bar->listMultiplyNum = {3};
        bar->Initialize();
        bar->OnStart(4);
        world.TickSeconds(1.0);
        for (float t : bar->listTimeOfPart) EXPECT_TRUE(std::isfinite(t));
        // The base is 4 coins, so whatever the bar falls back to must not pay less than the plain
        // reward.
        EXPECT_GE(bar->multiplyCoin, 4);
        bar->OnButtonClaimClicked();
        EXPECT_GE(bar->multiplyCoin, 4);
    }
}

// --- the shipped popup ------------------------------------------------------

class WinFailClaim : public WinFailResults {
protected:
    // A first win of level 7 with 3 coins picked up: 11 coins before the multiplier.
    void OpenFirstWin(bool withFlow = true) {
        if (withFlow) Engine::GameObject::Create("Flow")->AddComponent<GamePlayController>();
        Played(7, 3);
        Open(true);
        // Read after the popup has opened, so Paid() counts just what is paid from then on.
        before = wallet->Coin();
        // By now the buttons answer taps, which the tests rely on straight away.
        world->TickSeconds(1.6);
    }
    // The multiplier the tile under the arrow shows ("×4" is 4).
    int TileUnderArrow() const {
        // Reads the number drawn on the tile instead of the bar's own list, so a tile that
        // disagrees with the payout is caught. The last character alone is parsed, which skips the
        // multi-byte × sign and limits this to one-digit multipliers.
        const float x = popup->multiplyCoin->tranArrow->anchoredPosition().x;
        const int stretch = popup->multiplyCoin->StretchAt(x);
        const Engine::Transform* label = popup->multiplyCoin->transform().Find("tile" + std::to_string(stretch) + "/label");
        if (!label) return -1;
        const std::string text = label->gameObject().GetComponent<Engine::Text>()->text;
        return std::stoi(text.substr(text.size() - 1));
    }
    static void Reward() { Signals::Get<Halvex::Plink::OnRewardedAdsWinMultiplyCoinEvent>().Dispatch(); }
    static void Dismissed() { Signals::Get<Halvex::Plink::OnRewardedDismissedEvent>().Dispatch(); }
    int Paid() const { return wallet->Coin() - before; }
    Engine::Text& ClaimLabel() { return *multiplier().textMultiplyCoin; }

    int before = 0;
};

class WinFailClaimAt : public WinFailClaim, public ::testing::WithParamInterface<double> {};

TEST_P(WinFailClaimAt, PaysTheTileUnderTheArrowAsTheButtonShowedIt) {
    OpenFirstWin();
    world->TickSeconds(GetParam());
    // Taken before the tap, together with the label: with a tile of ×4 the button must read "+44"
    // and the wallet must grow by 44.
    const int tile = TileUnderArrow();
    const std::string shown = ClaimLabel().text;
    EXPECT_EQ(shown, "+" + std::to_string(11 * tile));
    ASSERT_TRUE(Tap("buttonClaim"));
    EXPECT_EQ(ClaimLabel().text, shown);
    Reward();
    EXPECT_EQ(Paid(), 11 * tile);
    world->TickSeconds(2.1);
    EXPECT_EQ(LevelChanges(), 1);
}

// Going right, at the turn, going back, and a few sweeps on.
INSTANTIATE_TEST_SUITE_P(Times, WinFailClaimAt, ::testing::Values(0.13, 0.41, 0.79, 1.05, 1.33, 3.7));

TEST_F(WinFailClaim, ASecondClaimAndASecondRewardPayOnceAndChangeLevelOnce) {
    OpenFirstWin();
    ASSERT_TRUE(Tap("buttonClaim"));
    EXPECT_TRUE(popup->buttonDisableOverlayGO->activeSelf());
    EXPECT_FALSE(Tap("buttonClaim"));  // the blocker takes the tap
    const int claimed = multiplier().claimIndex;
    // Called directly to get past the blocker, so the bar's own guard against a second claim is
    // tested too.
    multiplier().OnButtonClaimClicked();
    EXPECT_EQ(multiplier().claimIndex, claimed);
    Reward();
    const int paid = Paid();
    // 11 coins times ×2 is the least a claim is expected to pay.
    EXPECT_GE(paid, 22);
    Reward();
    EXPECT_EQ(Paid(), paid);
    world->TickSeconds(5.0);
    EXPECT_EQ(LevelChanges(), 1);
}

TEST_F(WinFailClaim, GetCoinsWhileTheAdIsOpenIsIgnored) {
    OpenFirstWin();
    ASSERT_TRUE(Tap("buttonClaim"));
    // Also a direct call, because the overlay would stop a real tap from reaching the button.
    popup->OnGetCoinNormalClicked();
    EXPECT_EQ(Paid(), 0);
    Reward();
    EXPECT_EQ(Paid(), multiplier().multiplyCoin);
    world->TickSeconds(3.0);
    EXPECT_EQ(LevelChanges(), 1);
}

TEST_F(WinFailClaim, ARewardAfterGetCoinsPaysNothingMore) {
    OpenFirstWin();
    ASSERT_TRUE(Tap("buttonClaim"));
    // Ends the wait for the ad: the arrow runs and the buttons can be tapped again, so the plain
    // reward can be taken.
    Dismissed();
    EXPECT_TRUE(multiplier().isRunning);
    EXPECT_FALSE(popup->buttonDisableOverlayGO->activeSelf());
    ASSERT_TRUE(Tap("transGetNormalCoinButton"));
    EXPECT_EQ(Paid(), 11);
    // The plain 11 coins have settled the popup, so a late reward must neither add to them nor
    // change the level again.
    Reward();
    EXPECT_EQ(Paid(), 11);
    world->TickSeconds(3.0);
    EXPECT_EQ(LevelChanges(), 1);
}

TEST_F(WinFailClaim, ARewardAfterADismissalPaysTheMultiplierOfTheTap) {
    OpenFirstWin();
    world->TickSeconds(0.41);
    const int tile = TileUnderArrow();
    ASSERT_TRUE(Tap("buttonClaim"));
    Dismissed();
    // The reward must use the stretch stored at the tap; working it out from the arrow's present
    // place could pay another tile.
    world->TickSeconds(0.3);  // the arrow has moved on
    Reward();
    EXPECT_EQ(Paid(), 11 * tile);
    EXPECT_FALSE(multiplier().isRunning);
    EXPECT_TRUE(popup->buttonDisableOverlayGO->activeSelf());
    world->TickSeconds(3.0);
    EXPECT_EQ(LevelChanges(), 1);
}

TEST_F(WinFailClaim, WithoutAFlowControllerAClaimFindsNoAdAndTheArrowRunsOn) {
    OpenFirstWin(false);
    ASSERT_TRUE(Tap("buttonClaim"));
    EXPECT_TRUE(multiplier().isRunning);
    EXPECT_FALSE(multiplier().isClickReward);
    EXPECT_FALSE(popup->buttonDisableOverlayGO->activeSelf());
    const float x = multiplier().tranArrow->anchoredPosition().x;
    world->TickSeconds(0.05);
    // 0.05 s is short enough that the arrow cannot have gone a full round back to the same place.
    EXPECT_NE(multiplier().tranArrow->anchoredPosition().x, x);
}

}  // namespace
