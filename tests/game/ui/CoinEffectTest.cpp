/*
 * Flies the coins of a UICoinEffect through a ticked world and checks when they land, where they
 * land and what happens when a flight is cut short or restarted. Build makes a new world with a
 * row of hidden coins, Play starts them, and LandingTimes ticks the world while it watches each
 * coin's isPlaying flag. A second fixture adds a temporary skeleton file, because a coin spins for
 * as long as its skeleton's animation lasts. The raw pointers to effect, icon and coins belong to
 * the current world and are stale after the next Build.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UICoinAnimItem.h"
#include "game/ui/UICoinEffect.h"
#include "game/ui/UISkeletonGraphic.h"

using Engine::Vec2;
using Engine::Vec3;
using Halvex::Plink::UICoinAnimItem;
using Halvex::Plink::UICoinEffect;
using Halvex::Plink::UISkeletonGraphic;

namespace {

// One tick of the world in seconds; the landing limits below allow two of these for steps that end
// between frames.
constexpr double kCoinFrame = Engine::World::kHeadlessFrame;

// An effect of `count` coins laid out in a row, flying to a header icon.
class CoinEffect : public ::testing::Test {
protected:
    void Build(int count, uint64_t seed = 1) {
        // The old coin pointers are dropped together with the world that owns them.
        coins.clear();
        world.reset();  // one world at a time
        world = std::make_unique<Engine::World>(seed);
        Engine::GameObject* root = Engine::GameObject::Create("CoinEffect");
        effect = root->AddComponent<UICoinEffect>();
        icon = Engine::GameObject::Create("ImageCoin");
        icon->transform().SetPosition({3.0f, 8.0f, 0.0f});
        effect->imageCoinHeaderTrans = icon;
        for (int i = 0; i < count; ++i) {
            Engine::RectTransform& rect = Engine::RectTransform::Create("Coin" + std::to_string(i), &root->transform());
            // Coin i starts at (10 * i, -5), so coin 2 is at (20, -5); distinct places let a test
            // tell whether the recorded order matches the list.
            rect.SetAnchoredPosition({10.0f * static_cast<float>(i), -5.0f});
            rect.transform().SetLocalScale({0, 0, 0});
            auto* coin = rect.gameObject().AddComponent<UICoinAnimItem>();
            coin->rect = &rect;
            coins.push_back(coin);
            effect->coinItems.push_back(coin);
        }
        // Has to follow the loop, since it records the start of the coins that are in the list at
        // that moment.
        effect->InitPos();
    }
    bool AnyPlaying() const {
        return std::any_of(coins.begin(), coins.end(), [](UICoinAnimItem* c) { return c->isPlaying; });
    }
    // Seconds from Play until each coin has landed.
    std::vector<double> LandingTimes(double limit = 3.0) {
        // -1 marks a coin that hasn't landed. It stays when the limit runs out, and the lower
        // bounds checked on the result then fail.
        std::vector<double> landed(coins.size(), -1.0);
        // Time counts from this call, so it gives seconds since Play only if no tick came between.
        // The loop doesn't stop at the last landing, which lets other tests use it to pass about
        // three seconds.
        for (double t = kCoinFrame; t < limit; t += kCoinFrame) {
            world->TickFrames(1);
            for (size_t i = 0; i < coins.size(); ++i) {
                if (landed[i] < 0 && !coins[i]->isPlaying) landed[i] = t;
            }
        }
        return landed;
    }

    std::unique_ptr<Engine::World> world;
    UICoinEffect* effect = nullptr;
    Engine::GameObject* icon = nullptr;
    std::vector<UICoinAnimItem*> coins;
};

TEST_F(CoinEffect, PlayReportsTheNominalLengthWhateverTheDraws) {
    for (uint64_t seed : {1u, 7u, 12345u}) {
        Build(5, seed);
        EXPECT_FLOAT_EQ(effect->Play(), 0.9f);
    }
    // Only the spin part changes, and the reported length grows with it by 0.2 s, from 0.9 to 1.1.
    effect->timeRotate = 0.5f;
    EXPECT_FLOAT_EQ(effect->Play(), 1.1f);
}

TEST_F(CoinEffect, InitPosRecordsEveryCoinsStartInListOrder) {
    Build(3);
    EXPECT_EQ(effect->listAnimCoinAnchorPos, (std::vector<Vec2>{{0, -5}, {10, -5}, {20, -5}}));
}

TEST_F(CoinEffect, CoinsGrowSpinAndLandStaggeredWithinTheirDrawnDurations) {
    Build(8);
    effect->Play();
    // No tick has run yet: Play itself must mark the coins as playing, still at scale zero.
    for (UICoinAnimItem* coin : coins) {
        EXPECT_TRUE(coin->isPlaying);
        EXPECT_EQ(coin->transform().localScale().x, 0.0f);
    }
    // Grow up to 0.5 s (waiting half), spin 0.3 s without a skeleton, jump 0.3 to 0.6 s.
    const std::vector<double> landed = LandingTimes();
    for (double t : landed) {
        // Shortest flight: no wait for the growth, 0.3 s spin and 0.3 s jump, 0.6 s in all.
        // Longest: half of a 0.5 s growth, the spin and a 0.6 s jump, 1.15 s plus two frames.
        EXPECT_GE(t, 0.3 + 0.3);
        EXPECT_LE(t, 0.25 + 0.3 + 0.6 + 2 * kCoinFrame);
    }
    // Coins that all landed together would meet both limits above, so the spread is checked as
    // well.
    EXPECT_GT(*std::max_element(landed.begin(), landed.end()) - *std::min_element(landed.begin(), landed.end()),
              0.05);
    for (UICoinAnimItem* coin : coins) {
        EXPECT_EQ(coin->transform().localScale().x, 0.0f);  // idle coins stay, hidden
        EXPECT_TRUE(coin->gameObject().activeSelf());
        EXPECT_NEAR(coin->transform().position().x, 3.0f, 1e-4f);
        EXPECT_NEAR(coin->transform().position().y, 8.0f, 1e-4f);
    }
}

TEST_F(CoinEffect, TheDestinationIsTakenWhenTheCoinsStart) {
    Build(3);
    effect->Play();
    // The spin alone takes 0.3 s, so no coin has begun its jump when the icon moves; they must
    // still land at its old place.
    world->TickSeconds(0.2);
    icon->transform().SetPosition({-4.0f, -6.0f, 0.0f});
    LandingTimes();
    for (UICoinAnimItem* coin : coins) {
        EXPECT_NEAR(coin->transform().position().x, 3.0f, 1e-4f);
        EXPECT_NEAR(coin->transform().position().y, 8.0f, 1e-4f);
    }
    // Unlike the coins under way, posCoinTop follows the icon.
    EXPECT_EQ(effect->posCoinTop(), (Vec3{-4.0f, -6.0f, 0.0f}));
}

TEST_F(CoinEffect, ForceHideEffectHidesFlyingCoinsForGoodAndLeavesIdleOnesAlone) {
    Build(4);
    UICoinAnimItem* idle = coins[0];
    // A scale that hiding would change, so the check after ForceHideEffect shows whether the idle
    // coin was touched.
    idle->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    for (size_t i = 1; i < coins.size(); ++i) coins[i]->Play({0, 0}, {3, 8, 0});
    world->TickSeconds(0.7);  // some growing or spinning, some jumping
    effect->ForceHideEffect();

    EXPECT_EQ(idle->transform().localScale().x, 0.5f);
    for (size_t i = 1; i < coins.size(); ++i) EXPECT_FALSE(coins[i]->isPlaying);
    // Tweens under way must not show a hidden coin again.
    for (int frame = 0; frame < 60; ++frame) {
        // Looked at after every frame, since a leftover tween might show a coin for a moment and
        // hide it again.
        world->TickFrames(1);
        for (size_t i = 1; i < coins.size(); ++i) ASSERT_EQ(coins[i]->transform().localScale().x, 0.0f);
    }
}

TEST_F(CoinEffect, PlayingAgainRestartsAFlightFromItsStart) {
    Build(1);
    UICoinAnimItem* coin = coins[0];
    coin->Play({0, 0}, {3, 8, 0});
    // With at most 0.25 s of waiting and 0.3 s of spin the jump has begun by 0.55 s, so the second
    // Play finds a coin that has left its start.
    world->TickSeconds(0.7);
    coin->Play({50, 50}, {-3, -8, 0});
    EXPECT_EQ(coin->transform().localScale().x, 0.0f);
    EXPECT_TRUE(coin->isPlaying);
    EXPECT_EQ(coin->rect->anchoredPosition(), (Vec2{50, 50}));
    LandingTimes();
    EXPECT_NEAR(coin->transform().position().x, -3.0f, 1e-4f);
    // Nothing of the first flight may be left running beside the second.
    EXPECT_EQ(coin->RunningRoutineCount(), 0u);
}

TEST_F(CoinEffect, AnInactiveCoinIsActivatedToFly) {
    Build(1);
    coins[0]->gameObject().SetActive(false);
    effect->Play();
    EXPECT_TRUE(coins[0]->gameObject().activeSelf());
    EXPECT_TRUE(coins[0]->isPlaying);
    // Exactly one routine: being activated and being played must not start two flights.
    EXPECT_EQ(coins[0]->RunningRoutineCount(), 1u);
}

// The spin lasts as long as the coin skeleton's "rotate" animation.
class CoinSkeletonSpin : public CoinEffect {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-coin-XXXXXX").string();
        // mkdtemp writes the final name over the X's in the string's own buffer, so `dir` is taken
        // from `pattern` only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::filesystem::create_directories(dir / "skeletons");
        // "rotate" lasts 1.5 s and "idle" 0.5 s, so a spin timed by the wrong animation shows up
        // as a wrong length.
        std::ofstream(dir / "skeletons" / "slowcoin.json") << R"({"bones": [{"name": "root"}],
            "attachments": {"face": [{"circle": [0, 0, 0.5]}]},
            "slots": [{"name": "face", "bone": "root", "attachment": "face"}],
            "animations": {"rotate": {"duration": 1.5, "bones": {"root": {"scale": [[0, 1, 1], [1.5, 1, 1]]}}},
                           "idle": {"duration": 0.5}}})";
        Engine::Resources::SetRoot(dir);
    }
    void TearDown() override {
        world.reset();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        std::error_code ec;
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // can't be deleted doesn't fail the test.
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
};

TEST_F(CoinSkeletonSpin, SpinsForTheRotateAnimationsLengthAndFallsBackWithoutOne) {
    Build(3);
    auto* skeleton = coins[0]->gameObject().AddComponent<UISkeletonGraphic>();
    skeleton->skeletonName = "slowcoin";
    coins[0]->skeleton = skeleton;
    // The three coins cover the three cases: a skeleton that loads, one whose name has no file,
    // and none at all.
    auto* unknown = coins[1]->gameObject().AddComponent<UISkeletonGraphic>();
    unknown->skeletonName = "nosuchcoin";
    coins[1]->skeleton = unknown;

    EXPECT_FLOAT_EQ(coins[0]->RotateSeconds(), 1.5f);
    EXPECT_FLOAT_EQ(coins[1]->RotateSeconds(), UICoinAnimItem::kFallbackRotateSeconds);
    EXPECT_FLOAT_EQ(coins[2]->RotateSeconds(), UICoinAnimItem::kFallbackRotateSeconds);

    effect->Play();
    const std::vector<double> landed = LandingTimes();
    // 1.5 s of spin and the shortest jump of 0.3 s. The longest such flight, 0.25 + 1.5 + 0.6 =
    // 2.35 s, still fits the 3 s that LandingTimes watches.
    EXPECT_GE(landed[0], 1.5 + 0.3);
    EXPECT_LE(landed[1], 0.25 + 0.3 + 0.6 + 2 * kCoinFrame);
}

}  // namespace
