/*
 * Builds the shipped header screen and checks the wallet on it: that its parts are bound, that the
 * counter shows and counts, and that the label, the overlay and the test button behave.
 * HeaderScreen::Build makes the Wallet from the content folder, OnStartLevel brings the counter
 * up, and AddCoins sets off label, flying coins and count, which the tests follow by ticking the
 * world. Balance, content root and the wallet's links are static, so they carry over from test to
 * test unless they are put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EarnCoinItem.h"
#include "game/data/GameData.h"
#include "game/data/Wallet.h"
#include "game/ui/HeaderScreen.h"
#include "game/ui/UICoinEffect.h"

using Halvex::Plink::EarnCoinItem;
using Halvex::Plink::GameData;
using Halvex::Plink::HeaderScreen;
using Halvex::Plink::Wallet;

namespace {

// The header's coin effect as the interface folder built it.
Halvex::Plink::UICoinEffect& CoinEffectOf(const Halvex::Plink::Wallet& wallet) {
    // The cast is to a reference, so an effect of another type throws std::bad_cast here rather
    // than giving a null to check. The effect must be bound already.
    return dynamic_cast<Halvex::Plink::UICoinEffect&>(*wallet.uiCoinEffect.Get());
}


// The shipped header screen over a camera, as the game shows it.
class HeaderScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::Reset();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        world = std::make_unique<Engine::World>();
        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        // The view reaches 9.6 world units above and below its centre; the limits on the coin
        // icon's position rest on this.
        camera->AddComponent<Engine::Camera>()->orthographicSize = 9.6f;
    }
    void TearDown() override {
        world.reset();
        // A static hook that outlives the wallet; left set, it would put the following tests in
        // test app mode.
        Wallet::links.isTestApp = nullptr;
        GameData::Reset();
    }
    std::unique_ptr<Engine::World> world;
};

TEST_F(HeaderScreenTest, BuildsTheWalletWithEveryPartBoundAndTheCounterHiddenUntilALevel) {
    // Set before Build, so the counter has to pick up a balance that was there before it.
    GameData::SetCoinNum(1250);
    std::string error;
    Wallet* wallet = HeaderScreen::Build(nullptr, &error);
    ASSERT_NE(wallet, nullptr) << error;
    world->TickFrames(1);

    // An ASSERT, because the lines below dereference these parts.
    ASSERT_TRUE(wallet->headerCoinGO && wallet->textCoin && wallet->uiCoinEffect && wallet->textCoinDetail &&
                wallet->animatorTextCoinDetail && wallet->buttonAddCoinTestGO && wallet->canvasWallet);
    EXPECT_EQ(Wallet::instance.Get(), wallet);
    EXPECT_FALSE(wallet->headerCoinGO->activeSelf());
    EXPECT_EQ(wallet->textCoin->text, "1,250");
    EXPECT_FALSE(wallet->buttonAddCoinTestGO->activeSelf());
    // Equal sizes mean that every coin of the effect has a recorded start to fly from.
    EXPECT_EQ(CoinEffectOf(*wallet).coinItems.size(), CoinEffectOf(*wallet).listAnimCoinAnchorPos.size());
    EXPECT_GE(CoinEffectOf(*wallet).coinItems.size(), 5u);
    for (const char* path : {"HeaderCoin/Bar", "HeaderCoin/ImageCoin", "HeaderCoin/ButtonAddCoinTest"}) {
        const Engine::Transform* image = wallet->transform().Find(path);
        ASSERT_NE(image, nullptr) << path;
        EXPECT_NE(image->gameObject().GetComponent<Engine::Image>()->sprite, nullptr) << path;
    }

    wallet->OnStartLevel();
    // The position is read one frame after the counter appears, so that the layout has run.
    world->TickFrames(1);
    // The icon sits in the top right quarter of the camera's view, in world units.
    const Engine::Vec3 top = wallet->posCoinTop();
    EXPECT_GT(top.x, 0.0f);
    EXPECT_LT(top.x, 5.4f);
    // The top edge is at 9.6, so the icon has to lie within the upper 2.6 units of the view, right
    // of the centre.
    EXPECT_GT(top.y, 7.0f);
    EXPECT_LT(top.y, 9.6f);
}

TEST_F(HeaderScreenTest, EarningPlaysTheLabelAndTheCoinsAndCountsToTheBalance) {
    Wallet* wallet = HeaderScreen::Build();
    ASSERT_NE(wallet, nullptr);
    world->TickFrames(1);
    wallet->OnStartLevel();
    wallet->AddCoins(45, EarnCoinItem::WinNormal);
    world->TickFrames(1);
    EXPECT_TRUE(wallet->animatorTextCoinDetail->IsInState("Show"));
    EXPECT_EQ(wallet->textCoinDetail->text, "+45");
    for (auto& coin : CoinEffectOf(*wallet).coinItems) EXPECT_TRUE(coin->isPlaying);

    // Long enough for the whole effect: the count has reached the balance, the label is idle again
    // and the coins have landed.
    world->TickSeconds(2.5);
    EXPECT_EQ(wallet->textCoin->text, "45");
    EXPECT_TRUE(wallet->animatorTextCoinDetail->IsInState("Idle"));
    for (auto& coin : CoinEffectOf(*wallet).coinItems) EXPECT_FALSE(coin->isPlaying);
}

TEST_F(HeaderScreenTest, TheLabelCutShortComesBackWithTheNextChange) {
    Wallet* wallet = HeaderScreen::Build();
    ASSERT_NE(wallet, nullptr);
    world->TickFrames(1);
    wallet->OnStartLevel();
    wallet->AddCoins(10, EarnCoinItem::WinAgain);
    // The label is still being shown at this point, so the hide interrupts it.
    world->TickSeconds(0.2);
    wallet->ForceHideEffect();
    EXPECT_FALSE(wallet->textCoinDetail->gameObject().activeSelf());
    // ForceHideEffect switched the label's object off, so the next change has to switch it on
    // again before it can play.
    wallet->AddCoins(5, EarnCoinItem::WinAgain);
    world->TickFrames(1);
    EXPECT_TRUE(wallet->textCoinDetail->gameObject().activeSelf());
    EXPECT_TRUE(wallet->animatorTextCoinDetail->IsInState("Show"));
    // The label gives the latest change alone, not the sum of 15.
    EXPECT_EQ(wallet->textCoinDetail->text, "+5");
}

// The counter sits under every popup; a drawn line shades it like the in-game buttons.
TEST_F(HeaderScreenTest, TheCounterStaysUnderPopupsAndTheOverlayShadesIt) {
    Wallet* wallet = HeaderScreen::Build();
    ASSERT_NE(wallet, nullptr);
    const Engine::Image* coin = wallet->headerCoinGO->GetComponentInChildren<Engine::Image>(true);
    ASSERT_NE(coin, nullptr);
    wallet->SetOverlay(true);
    EXPECT_EQ(coin->stateTint(), Wallet::kOverlayTint);
    // Shading changes the tint only; the canvas keeps its layer and order, so popups go on
    // covering the counter.
    EXPECT_EQ(wallet->canvasWallet->sortingLayerName, "Popup");
    EXPECT_EQ(wallet->canvasWallet->sortingOrder, 0);  // the levels list (1) and the results (2) cover it
    wallet->SetOverlay(false);
    EXPECT_EQ(coin->stateTint(), Engine::Color::White());
}

TEST_F(HeaderScreenTest, TheTestButtonShowsInTestAppModeAndAddsAHundred) {
    // Set before Build, so the wallet is in test app mode from the start.
    Wallet::links.isTestApp = [] { return true; };
    Wallet* wallet = HeaderScreen::Build();
    ASSERT_NE(wallet, nullptr);
    world->TickFrames(1);
    wallet->EnableHeaderCoin(true);
    ASSERT_TRUE(wallet->buttonAddCoinTestGO->activeSelf());
    ASSERT_TRUE(wallet->buttonAddCoinTestGO->GetComponent<Engine::Button>()->Click());
    // GameData was reset in SetUp, so the balance is the hundred from this one click.
    EXPECT_EQ(wallet->Coin(), 100);
}

TEST_F(HeaderScreenTest, AMissingTemplateGivesNoScreenAndSaysWhy) {
    Engine::Resources::SetRoot("/nonexistent-whiskerby-content");
    std::string error;
    EXPECT_EQ(HeaderScreen::Build(nullptr, &error), nullptr);
    // The message has to name the template that couldn't be loaded.
    EXPECT_NE(error.find("ui/header"), std::string::npos);
    // TearDown leaves the content root alone, so it is put back here; the checks above are
    // EXPECTs, which let the test get this far even when they fail.
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
}

}  // namespace
