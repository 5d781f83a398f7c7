/*
 * Checks the coin balance and what surrounds it: prices, the animated counter, reports and sound,
 * coins picked up in a level, the single shared wallet and the cooldown after a rewarded ad. A
 * change of balance is stored in GameData at once, while the counter on screen catches up in steps
 * as the world is ticked. The cooldown starts from a signal, is stored as UTC text and announces
 * its start and end through another signal. Stored values must be in place before CreateWallet,
 * because a wallet reads them as it starts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Trace.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/flow/AppManager.h"
#include "game/core/Events.h"
#include "game/core/Keys.h"
#include "game/core/Signals.h"
#include "game/data/EarnCoinItem.h"
#include "game/data/GameData.h"
#include "game/data/SpendCoinItem.h"
#include "game/data/Wallet.h"

using Engine::DeviceClock;
using Halvex::Plink::EarnCoinItem;
using Halvex::Plink::GameData;
using Halvex::Plink::Keys;
using Halvex::Plink::OnRewardedAdsEarnCoinEvent;
using Halvex::Plink::OnRewardedTimeCounterChangeStatusEvent;
using Halvex::Plink::Signals;
using Halvex::Plink::SpendCoinItem;
using Halvex::Plink::Wallet;

namespace {

// 2024-03-05 07:08:09 UTC.
const DeviceClock::TimePoint kNow = DeviceClock::TimePoint{std::chrono::seconds{1709622489}};

// The tally sits outside the fixture because the listener is a plain function, which lets the same
// address be added in SetUp and removed in TearDown. SetUp sets it back to zero so that counts do
// not carry over between tests.
int statusChanges = 0;
void CountStatusChange() { ++statusChanges; }

// A wallet in a world with a memory store and a frozen device clock. The
// header counter is a bare text, so the counter's steps can be read.
class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stored data and the clock are static and outlive a test, so both are reset before a
        // world or a wallet can read them.
        GameData::Reset();
        DeviceClock::Reset();
        DeviceClock::SetFixedUtc(kNow);
        Engine::Trace::Clear();
        Engine::Trace::OpenInMemory();
        world = std::make_unique<Engine::World>();
        Halvex::Plink::AppManager::BindWalletLinks();  // the sound and reports the game gives a wallet
        statusChanges = 0;
        Signals::Get<OnRewardedTimeCounterChangeStatusEvent>().AddListener(&CountStatusChange);
    }
    void TearDown() override {
        Signals::Get<OnRewardedTimeCounterChangeStatusEvent>().RemoveListener(&CountStatusChange);
        // The world goes first, while the links, the trace and the fixed clock are still there for
        // anything that runs as it is destroyed.
        world.reset();
        Wallet::links = {};
        Engine::Trace::Close();
        Engine::Trace::Clear();
        DeviceClock::Reset();
        GameData::Reset();
    }

    Wallet* CreateWallet() {
        Engine::GameObject* object = Engine::GameObject::Create("Wallet");
        // The object stays inactive until both texts are assigned, so the wallet does not wake up
        // with its text fields unset.
        object->SetActive(false);
        auto* wallet = object->AddComponent<Wallet>();
        auto* counter = Engine::GameObject::Create("TextCoin", &object->transform())->AddComponent<Engine::Text>();
        auto* label = Engine::GameObject::Create("TextCoinDetail", &object->transform())->AddComponent<Engine::Text>();
        // The label starts hidden, which lets a test tell that a change of coins has shown it.
        label->gameObject().SetActive(false);
        wallet->textCoin = counter;
        wallet->textCoinDetail = label;
        object->SetActive(true);
        world->TickFrames(1);  // Start
        return wallet;
    }
    static std::string Shown(const Wallet& wallet) { return wallet.textCoin->text; }
    static std::string Label(const Wallet& wallet) {
        // A hidden label gives a marker of its own, so it cannot be mistaken for one that shows
        // "0" or an older amount.
        return wallet.textCoinDetail->gameObject().activeSelf() ? wallet.textCoinDetail->text : "(hidden)";
    }
    // The counter's texts, each time it changes, over `seconds`.
    std::vector<std::string> CounterTexts(const Wallet& wallet, double seconds) {
        // The list opens with the text shown at the start, so an expected sequence includes the
        // value before the first step.
        std::vector<std::string> texts{Shown(wallet)};
        // Ticking one frame at a time and comparing after each catches every text that is still
        // showing at the end of a frame.
        for (double t = 0; t < seconds; t += Engine::World::kHeadlessFrame) {
            world->TickFrames(1);
            if (Shown(wallet) != texts.back()) texts.push_back(Shown(wallet));
        }
        return texts;
    }
    static std::vector<nlohmann::ordered_json> Analytics() {
        std::vector<nlohmann::ordered_json> found;
        for (auto& entry : Engine::Trace::Entries()) {
            // Entries of other kinds share the trace, so only the attribution reports are kept, in
            // the order they were made.
            if (entry["kind"] == "attribution") found.push_back(entry);
        }
        return found;
    }

    std::unique_ptr<Engine::World> world;
};

// --- Balance and prices ---------------------------------------------------------------

struct StartCase {
    const char* name;
    // No value means nothing was stored, which is a different case from a stored zero.
    std::optional<int> storedCoins;
    int userLevelMax;
    int expected;
    const char* shown;
};

class WalletStart : public WalletTest, public ::testing::WithParamInterface<StartCase> {};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

TEST_P(WalletStart, StartsFromTheStoredBalanceOrTheStarterCoinsFromLevelFive) {
    const StartCase& c = GetParam();
    if (c.storedCoins) GameData::Store().SetInt(Keys::CoinNumKey, *c.storedCoins);
    GameData::Store().SetInt(Keys::UserLevelMaxKey, c.userLevelMax);
    // The values go into the store first and are then loaded into GameData, as the wallet takes
    // its balance from there.
    GameData::LoadUserData();
    Wallet* wallet = CreateWallet();
    EXPECT_EQ(wallet->Coin(), c.expected);
    EXPECT_EQ(Shown(*wallet), c.shown);
    // A starting value is written only when the balance next changes.
    EXPECT_EQ(GameData::Store().HasKey(Keys::CoinNumKey), c.storedCoins.has_value());
}

// Starter coins need both a missing balance and a highest level of at least five: level 4 gives 0
// and level 5 gives 40. A stored zero at level 9 stays zero, so a player who has spent everything
// is not given them again.
INSTANTIATE_TEST_SUITE_P(Cases, WalletStart,
                         ::testing::Values(StartCase{"FreshInstall", std::nullopt, 1, 0, "0"},
                                           StartCase{"NoBalanceAtLevelFour", std::nullopt, 4, 0, "0"},
                                           StartCase{"NoBalanceAtLevelFive", std::nullopt, 5, 40, "40"},
                                           StartCase{"StoredBalance", 1234, 9, 1234, "1,234"},
                                           StartCase{"StoredZeroAtLevelNine", 0, 9, 0, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, SkinPricesStepByFiftyFromSixtyWithEverySkinBought) {
    GameData::SetPurchaseSkinIndex(1);
    GameData::SetCoinNum(1000);
    Wallet* wallet = CreateWallet();
    // The price is 60 plus 50 for each skin bought: one skin gives 110, and after the next
    // purchase two give 160.
    EXPECT_EQ(wallet->CurrentCoinToPurchase(), 110);
    EXPECT_EQ(wallet->CurrentCoinEarnRewarded(), 100);

    ASSERT_TRUE(wallet->DoPurchase(SpendCoinItem::PurchaseSkin, 110));
    EXPECT_EQ(wallet->CurrentCoinToPurchase(), 160);
    EXPECT_EQ(wallet->Coin(), 890);
    // The purchase updates the wallet and the stored data together: 1000 less 110 leaves 890 in
    // both.
    EXPECT_EQ(GameData::GetCoinNum(), 890);
    EXPECT_EQ(GameData::GetPurchaseSkinIndex(), 2);
    EXPECT_EQ(Label(*wallet), "-110");
}

TEST_F(WalletTest, ANegativeStoredSkinCountPricesTheFirstSkin) {
    // Used as it stands, -3 would give a price of 60 - 150 = -90, so a negative count is priced as
    // zero skins.
    GameData::SetPurchaseSkinIndex(-3);
    EXPECT_EQ(CreateWallet()->CurrentCoinToPurchase(), 60);
}

TEST_F(WalletTest, APurchaseTheBalanceDoesNotCoverChangesNothing) {
    GameData::SetCoinNum(50);
    Wallet* wallet = CreateWallet();
    // A price equal to the whole balance is still covered.
    EXPECT_TRUE(wallet->CanPurchase(50));
    EXPECT_FALSE(wallet->CanPurchase(60));
    EXPECT_FALSE(wallet->CanPurchase(-10));  // a negative price would pay the buyer

    // A refused purchase must leave no trace: balance, skin count, price, counter, label and
    // reports all stay as they were.
    EXPECT_FALSE(wallet->DoPurchase(SpendCoinItem::PurchaseSkin, 60));
    EXPECT_FALSE(wallet->DoPurchase(SpendCoinItem::PurchaseSkin, -10));
    EXPECT_EQ(wallet->Coin(), 50);
    EXPECT_EQ(wallet->PurchaseSkinIndex(), 0);
    EXPECT_EQ(wallet->CurrentCoinToPurchase(), 60);
    EXPECT_FALSE(wallet->IsChangeCoin());
    EXPECT_EQ(Label(*wallet), "(hidden)");
    EXPECT_TRUE(Analytics().empty());
}

// --- The counter ------------------------------------------------------------------------

struct StepCase {
    const char* name;
    int start;
    int change;  // > 0 earns, < 0 spends
    int step;
};

class WalletStep : public WalletTest, public ::testing::WithParamInterface<StepCase> {};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

// The step is the amount divided by 8 for earning or by 10 for spending, rounded up in size: 45 /
// 8 = 5.625 gives 6, and 5 / 10 = 0.5 gives 1. Spending steps carry a minus sign, as the counter
// adds them.
TEST_P(WalletStep, EarningStepsByAnEighthAndSpendingByATenthRoundedUp) {
    const StepCase& c = GetParam();
    GameData::SetCoinNum(c.start);
    Wallet* wallet = CreateWallet();
    if (c.change > 0) {
        wallet->AddCoins(c.change, EarnCoinItem::WinNormal);
    } else {
        // DoPurchase takes a positive price, so the negative change of the case is turned round.
        ASSERT_TRUE(wallet->DoPurchase(SpendCoinItem::PurchaseSkin, -c.change));
    }
    EXPECT_EQ(wallet->StepChangeCoin(), c.step);
    // Three seconds cover the wait before an earning is counted as well as the steps themselves.
    world->TickSeconds(3.0);
    EXPECT_FALSE(wallet->IsChangeCoin());
    // Plain digits match here because the final amounts stay below 1,000, where the counter shows
    // no separator.
    EXPECT_EQ(Shown(*wallet), std::to_string(c.start + c.change));
}

// Earn100 shows why the last step must be cut short: from 5, seven steps of 13 reach 96, and an
// eighth full step would give 109 instead of 105.
INSTANTIATE_TEST_SUITE_P(Cases, WalletStep,
                         ::testing::Values(StepCase{"Earn45", 0, 45, 6}, StepCase{"Earn100", 5, 100, 13},
                                           StepCase{"Earn1", 0, 1, 1}, StepCase{"Spend110", 200, -110, -11},
                                           StepCase{"Spend60", 60, -60, -6}, StepCase{"Spend5", 9, -5, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletTest, EarningCountsUpEightStepsAfterTheCoinsHaveFlownForASecond) {
    Wallet* wallet = CreateWallet();
    wallet->AddCoins(45, EarnCoinItem::WinNormal);
    EXPECT_EQ(GameData::GetCoinNum(), 45);  // stored before it is shown
    EXPECT_EQ(Label(*wallet), "+45");

    // Just under a second after the earning the counter must still show the old balance.
    world->TickSeconds(0.98);
    EXPECT_EQ(Shown(*wallet), "0");
    // Seven steps of 6 reach 42, and the eighth is cut from 6 to 3 so that the counter lands on
    // 45.
    EXPECT_EQ(CounterTexts(*wallet, 1.0),
              (std::vector<std::string>{"0", "6", "12", "18", "24", "30", "36", "42", "45"}));
}

TEST_F(WalletTest, SpendingCountsDownInTenStepsAtOnce) {
    GameData::SetCoinNum(1500);
    Wallet* wallet = CreateWallet();
    ASSERT_TRUE(wallet->DoPurchase(SpendCoinItem::PurchaseSkin, 110));
    // The step is 110 / 10 = 11, so ten steps lead from 1,500 to 1,390. There is no flight of
    // coins to wait for, and all the steps fit into 0.85 s.
    EXPECT_EQ(CounterTexts(*wallet, 0.85),
              (std::vector<std::string>{"1,500", "1,489", "1,478", "1,467", "1,456", "1,445", "1,434", "1,423",
                                        "1,412", "1,401", "1,390"}));
}

TEST_F(WalletTest, EarningNothingStopsTheCounterAtOnce) {
    GameData::SetCoinNum(30);
    Wallet* wallet = CreateWallet();
    wallet->AddCoins(0, EarnCoinItem::WinAgain);
    // A change of nothing is shown without a plus sign.
    EXPECT_EQ(Label(*wallet), "0");
    // Runs past the one-second wait, after which a zero step must end the change instead of
    // leaving the counter running.
    world->TickSeconds(1.2);
    EXPECT_FALSE(wallet->IsChangeCoin());
    EXPECT_EQ(Shown(*wallet), "30");
}

TEST_F(WalletTest, EarningPlaysTheCoinSoundAndCoinEventsAreReportedWithTheirItemNameAndValue) {
    // This controller records its calls, so the sound can be checked by name.
    auto* sound = Engine::GameObject::Create("SoundController")->AddComponent<Halvex::Plink::SoundController>();
    GameData::SetCoinNum(500);
    Wallet* wallet = CreateWallet();
    wallet->AddCoins(45, EarnCoinItem::WinNormal);
    wallet->DoPurchase(SpendCoinItem::PurchaseSkin, 60);
    const auto events = Analytics();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "af_currency_earn");
    // The amounts are reported as text, not as numbers.
    EXPECT_EQ(events[0]["params"], (nlohmann::ordered_json{{"item_name", "level_win_free"}, {"item_value", "45"}}));
    EXPECT_EQ(events[1]["event"], "af_currency_spend");
    EXPECT_EQ(events[1]["params"], (nlohmann::ordered_json{{"item_name", "purchase_skin"}, {"item_value", "60"}}));
    EXPECT_EQ(sound->calls, (std::vector<std::string>{"PlayCoins CoinSfx"}));  // spending is silent
}

TEST_F(WalletTest, ForceHideEffectWithinThreeSecondsShowsTheBalanceAndLaterDoesNothing) {
    Wallet* wallet = CreateWallet();
    wallet->AddCoins(45, EarnCoinItem::WinNormal);
    // Half a second in, the counter has not yet begun, so the 45 seen next comes from
    // ForceHideEffect.
    world->TickSeconds(0.5);
    wallet->ForceHideEffect();
    EXPECT_EQ(Shown(*wallet), "45");
    EXPECT_EQ(Label(*wallet), "(hidden)");
    world->TickSeconds(1.0);
    EXPECT_FALSE(wallet->IsChangeCoin());  // the cut effect never starts the counter

    wallet->AddCoins(80, EarnCoinItem::WinNormal);
    // From 45 to 125 the step is 80 / 8 = 10, and 1.1 s is late enough to have started but too
    // early to have finished.
    world->TickSeconds(1.1);  // counting from 45
    const std::string counting = Shown(*wallet);
    // Four seconds after the earning the counter has reached 125 by itself, before the next effect
    // begins.
    world->TickSeconds(2.9);
    wallet->AddCoins(0, EarnCoinItem::WinAgain);  // a fresh effect ...
    world->TickSeconds(4.0);
    wallet->ForceHideEffect();  // ... 4 s old: nothing happens
    EXPECT_EQ(Label(*wallet), "0");
    // The text read in mid-count differs from the final one, so the later 125 was reached by
    // counting.
    EXPECT_NE(counting, "125");
    EXPECT_EQ(Shown(*wallet), "125");
}

TEST_F(WalletTest, ForceHideEffectBeforeAnyEffectDoesNothing) {
    Wallet* wallet = CreateWallet();
    // The label is shown by hand, so a call that wrongly acted without an effect would be seen to
    // hide it.
    wallet->textCoinDetail->gameObject().SetActive(true);
    wallet->ForceHideEffect();
    EXPECT_TRUE(wallet->textCoinDetail->gameObject().activeSelf());
}

TEST_F(WalletTest, CoinsPickedUpInALevelStartAgainAtEachLevel) {
    Wallet* wallet = CreateWallet();
    Engine::GameObject* header = Engine::GameObject::Create("Header");
    wallet->headerCoinGO = header;
    wallet->EarnCoinInLevel();
    wallet->EarnCoinInLevel();
    EXPECT_EQ(wallet->CoinInLevel(), 2);
    // The header is hidden first, so finding it active afterwards proves that OnStartLevel shows
    // it again.
    wallet->EnableHeaderCoin(false);
    wallet->OnStartLevel();
    EXPECT_EQ(wallet->CoinInLevel(), 0);
    EXPECT_TRUE(header->activeSelf());
    EXPECT_EQ(wallet->Coin(), 0);  // picked-up coins are paid by the results, not here
}

TEST_F(WalletTest, TheTestButtonAddsAHundredInStepsOfTwentyAndShowsOnlyInTestAppMode) {
    for (bool testApp : {false, true}) {
        // The link is set before the object is activated, because the button is shown or hidden at
        // that moment. The flag is captured by value, so the link does not depend on the loop
        // variable.
        Wallet::links.isTestApp = [testApp] { return testApp; };
        Engine::GameObject* object = Engine::GameObject::Create("Wallet");
        object->SetActive(false);
        auto* wallet = object->AddComponent<Wallet>();
        Engine::GameObject* button = Engine::GameObject::Create("ButtonAddCoinTest", &object->transform());
        wallet->buttonAddCoinTestGO = button;
        object->SetActive(true);
        EXPECT_EQ(button->activeSelf(), testApp);
        if (testApp) {
            // The wallet from the first round is still the instance and the one just created is a
            // duplicate, so the calls go through instance instead of the local pointer.
            Wallet::instance->Test_AddMoney();
            EXPECT_EQ(Wallet::instance->Coin(), 100);
            // The test button uses a fixed step of 20, where an ordinary earning of 100 would step
            // by 13.
            EXPECT_EQ(Wallet::instance->StepChangeCoin(), 20);
            EXPECT_EQ(GameData::GetCoinNum(), 100);
            Wallet::instance->Test_ClearMoney();
            EXPECT_EQ(GameData::GetCoinNum(), 0);
        }
    }
}

// --- One wallet ------------------------------------------------------------------------------

TEST_F(WalletTest, ALaterWalletDestroysItselfAndARewardPaysOnce) {
    Wallet* first = CreateWallet();
    Engine::GameObject* object = Engine::GameObject::Create("Wallet2");
    Engine::Weak<Wallet> second = object->AddComponent<Wallet>();
    EXPECT_EQ(Wallet::instance.Get(), first);
    // Both wallets exist when the reward arrives. If the duplicate listened too, the stored
    // balance would come to 200 instead of 100.
    Signals::Get<OnRewardedAdsEarnCoinEvent>().Dispatch();  // before the duplicate goes
    world->TickFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(first->Coin(), 100);
    EXPECT_EQ(GameData::GetCoinNum(), 100);
}

// --- The rewarded-coin cooldown ------------------------------------------------------------------

TEST_F(WalletTest, APaidAdGivesAHundredCoinsAndAFiveMinuteCooldownStoredInUtc) {
    // Local time would read 12:08:09 here, so the stored 07:08:09 shows that the text is written
    // in UTC.
    DeviceClock::SetLocalOffset(std::chrono::hours{5});  // the device's zone must not matter
    Wallet* wallet = CreateWallet();
    Signals::Get<OnRewardedAdsEarnCoinEvent>().Dispatch();
    EXPECT_EQ(wallet->Coin(), 100);
    EXPECT_EQ(GameData::GetEarnByRewardedIndex(), 1);
    EXPECT_EQ(GameData::GetEarnByRewardedTime(), "2024-03-05 07:08:09");
    EXPECT_TRUE(wallet->HasTimeCounter());
    EXPECT_EQ(wallet->RewardedTimeCounterString(), "05:00");
    // One signal marks the start of the cooldown, and the second is expected only when it ends.
    EXPECT_EQ(statusChanges, 1);

    // The ticks add up to 1, 59, 299.5 and 300.5 s of the 300 s cooldown. Time left is rounded up
    // to whole seconds, so the last half second still shows 00:01 and counts as running.
    world->TickSeconds(1.0);
    EXPECT_EQ(wallet->RewardedTimeCounterString(), "04:59");
    world->TickSeconds(58.0);
    EXPECT_EQ(wallet->RewardedTimeCounterString(), "04:01");
    world->TickSeconds(240.5);
    EXPECT_EQ(wallet->RewardedTimeCounterString(), "00:01");
    EXPECT_TRUE(wallet->HasTimeCounter());
    world->TickSeconds(1.0);
    EXPECT_FALSE(wallet->HasTimeCounter());
    EXPECT_EQ(wallet->RewardedTimeCounterString(), "00:00");
    EXPECT_EQ(statusChanges, 2);
}

struct ResumeCase {
    const char* name;
    double secondsAway;
    bool running;
    // Read only for cases that are still running; the others leave it empty.
    const char* shown;
};

class WalletResume : public WalletTest, public ::testing::WithParamInterface<ResumeCase> {};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

TEST_P(WalletResume, ReturningToTheAppResumesOrEndsTheCooldownByTheDeviceClock) {
    Wallet* wallet = CreateWallet();
    Signals::Get<OnRewardedAdsEarnCoinEvent>().Dispatch();
    world->SetApplicationPause(true);
    // Only the device clock moves here and no frames run, so the time away has to be worked out
    // from the clock on return.
    DeviceClock::Advance(GetParam().secondsAway);
    world->SetApplicationPause(false);
    EXPECT_EQ(wallet->HasTimeCounter(), GetParam().running);
    if (GetParam().running) {
        EXPECT_EQ(wallet->RewardedTimeCounterString(), GetParam().shown);
    }
    // A cooldown that carries on sends nothing new and stays at one signal; one that ended while
    // away adds the second.
    EXPECT_EQ(statusChanges, GetParam().running ? 1 : 2);
}

// After 200 s, 100 s are left, shown as 01:40, and at exactly 300 s the cooldown is over. A clock
// set back by 60 s ends it as well, where plain subtraction would leave 360 s to wait.
INSTANTIATE_TEST_SUITE_P(Cases, WalletResume,
                         ::testing::Values(ResumeCase{"After200s", 200.0, true, "01:40"},
                                           ResumeCase{"After299s", 299.5, true, "00:01"},
                                           ResumeCase{"After300s", 300.0, false, ""},
                                           ResumeCase{"AfterADay", 86400.0, false, ""},
                                           ResumeCase{"ClockSetBack", -60.0, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoredTimeCase {
    const char* name;
    const char* stored;
    bool running;
    int secondsLeft;
};

class WalletStoredTime : public WalletTest, public ::testing::WithParamInterface<StoredTimeCase> {};
void PrintTo(const StoredTimeCase& c, std::ostream* os) { *os << c.name; }

TEST_P(WalletStoredTime, AWalletCreatedLaterReadsTheStoredTimeAndNeverFailsOnIt) {
    // Stored before the wallet exists, as it would be when the app is started again during a
    // cooldown.
    GameData::SetEarnByRewardedTime(GetParam().stored);
    Wallet* wallet = CreateWallet();
    EXPECT_EQ(wallet->HasTimeCounter(), GetParam().running);
    if (GetParam().running) {
        EXPECT_EQ(wallet->RewardedTimeCounter(), GetParam().secondsLeft);
    }
    // Resuming a stored cooldown sends one signal. Where none is running nothing has changed, so
    // none is sent.
    EXPECT_EQ(statusChanges, GetParam().running ? 1 : 0);
}

// Two minutes ago leaves 300 - 120 = 180 s. A time in the future, a day-first date, plain words
// and an impossible date all behave like an empty entry: no cooldown and no failure. The day-first
// text names the same moment as the valid case, so it is refused for its format alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalletStoredTime,
    ::testing::Values(StoredTimeCase{"Never", "", false, 0},
                      StoredTimeCase{"TwoMinutesAgo", "2024-03-05 07:06:09", true, 180},
                      StoredTimeCase{"LongAgo", "2023-12-31 23:59:59", false, 0},
                      StoredTimeCase{"InTheFuture", "2024-03-05 08:00:00", false, 0},
                      StoredTimeCase{"LocalDateFormat", "05/03/2024 07:06:09", false, 0},
                      StoredTimeCase{"Garbage", "yesterday", false, 0},
                      StoredTimeCase{"ImpossibleDate", "2024-13-45 99:99:99", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
