/*
 * Changes the coin balance and its display separately: the balance changes and is stored at once,
 * while the shown number counts towards it in later fixed steps. Earning starts a routine that
 * lets the coins fly before the counter runs; a purchase starts the counter directly. The rewarded
 * ad cooldown also runs in the fixed steps, but the time of payment is stored so that the time
 * left can be worked out again after a pause or restart. Awake reads the balance and indices that
 * Start then uses for paying a kept reward and setting prices.
 */
#include "game/data/Wallet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceClock.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "game/core/Const.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/data/EarnCoinItem.h"
#include "game/data/GameData.h"
#include "game/data/UnpaidWinReward.h"

namespace Halvex::Plink {

namespace {

constexpr int kCooldownSeconds = Const::EarnCoinByRewardedIntervalInMinutes * 60;
constexpr int kTestStep = 20;
// Float steps of 0.02 s add up to a hair under 0.08 s or 1 s; these absorb that.
constexpr float kTimeEpsilon = 1e-4f;
constexpr double kCooldownEpsilon = 1e-3;

// Callers add in 64 bits and clamp here, so a sum past the int range stops at the largest int
// instead of overflowing, and a negative one becomes 0.
int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// A negative index counts as 0, so the price never falls below the starter price.
int PriceOfSkin(int index) {
    return Saturate(Const::PurchaseSkinCoinStarter + std::int64_t{Const::PurchaseSkinCoinStep} * std::max(0, index));
}

int RewardedCoins(int index) {
    return Saturate(Const::EarnByRewardedCoinStarter +
                    std::int64_t{Const::EarnByRewardedCoinStep} * std::max(0, index));
}

int CountOneMore(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }

}  // namespace

// --- Life ----------------------------------------------------------------------

void Wallet::Awake() {
    if (instance && !IsInstance()) {
        Engine::GameObject::Destroy(&gameObject());
    } else {
        instance = this;
        Engine::GameObject::DontDestroyOnLoad(&gameObject());
    }
    // The starting balance depends on UserLevelMax: the user record is loaded by now.
    coin = std::max(0, GameData::GetCoinNum());
    purchaseSkinIndex = GameData::GetPurchaseSkinIndex();
    earnByRewardedIndex = GameData::GetEarnByRewardedIndex();
    CheckTimeToEarnByRewarded();
    if (Engine::GameObject* button = buttonAddCoinTestGO.Get()) {
        button->SetActive(links.IsTestApp());
        if (auto* control = button->GetComponent<Engine::Button>()) {
            control->onClick.AddListener(this, [this] { Test_AddMoney(); });
        }
    }
}

void Wallet::Start() {
    // Comes before ShowCoin so that the header opens with the kept coins already counted in. A
    // duplicate must not pay, as its own copy of the balance would go to the same store entry.
    if (IsInstance()) PayUnpaidWinReward();
    EnableHeaderCoin(false);
    ShowCoin(coin);
    currentCoinToPurchase = PriceOfSkin(purchaseSkinIndex);
    currentCoinEarnRewarded = RewardedCoins(earnByRewardedIndex);
    if (CoinEffectView* effect = uiCoinEffect.Get()) effect->InitPos();
}

// Only the instance hears the reward: a duplicate alive until the end of its
// first frame would pay it a second time.
void Wallet::OnEnable() {
    // Relies on Awake having set `instance` first; otherwise the first wallet would not subscribe
    // either.
    if (!IsInstance()) return;
    bus.Subscribe<OnRewardedAdsEarnCoinEvent>(this, &Wallet::OnEarnedByRewardedSuccess);
}

void Wallet::OnDisable() { bus.UnsubscribeAll(); }

void Wallet::OnDestroy() {
    if (IsInstance()) instance.Reset();
}

void Wallet::OnApplicationPause(bool paused) {
    // Fixed steps may not run in the background, so the time left is taken from the stored payment
    // time on return.
    if (!paused) CheckTimeToEarnByRewarded();
}

// --- Spending and earning ---------------------------------------------------------

bool Wallet::CanPurchase(int cost) const { return cost >= 0 && coin >= cost; }

bool Wallet::DoPurchase(std::string_view itemName, int cost) {
    if (!CanPurchase(cost)) {
        Engine::Log::Error("wallet: cannot spend " + std::to_string(cost) + " of " + std::to_string(coin) + " coins");
        return false;
    }
    // The count starts from the old balance, so this must come before the subtraction.
    coinTmp = coin;
    // Rounding up keeps the step from being 0 for a price above 0. A cost of 25 gives -3 and
    // arrives on the ninth step.
    stepChangeCoin = -static_cast<int>(std::ceil(static_cast<float>(cost) / 10.0f));
    coin -= cost;
    purchaseSkinIndex = CountOneMore(purchaseSkinIndex);
    GameData::SavePurchase(coin, purchaseSkinIndex);
    ShowChangeLabel(Engine::FormatN0(-static_cast<long long>(cost)));

    currentCoinToPurchase = PriceOfSkin(purchaseSkinIndex);

    isChangeCoin = true;
    links.SpentCoins(itemName, cost);
    return true;
}

void Wallet::AddCoins(int value, std::string_view itemName) {
    coinTmp = coin;
    // 100 coins give 12.5, rounded up to 13, and arrive on the eighth step, 0.64 s after counting
    // starts.
    stepChangeCoin = static_cast<int>(std::ceil(static_cast<float>(value) * 0.125f));
    coin = Saturate(std::int64_t{coin} + value);
    SaveCoin();
    ShowChangeLabel((value > 0 ? "+" : "") + Engine::FormatN0(value));
    links.PlayCoinsSound();
    StartCoinEffect();
    links.EarnedCoins(itemName, value);
}

void Wallet::PayUnpaidWinReward() {
    const auto kept = UnpaidWinReward::Kept();
    if (!kept) return;
    coin = Saturate(std::int64_t{coin} + kept->coins);
    SaveCoin();
    UnpaidWinReward::Clear();  // flushes the balance with it
    links.EarnedCoins(kept->itemName, kept->coins);
}

void Wallet::EarnCoinInLevel() { coinInLevel = CountOneMore(coinInLevel); }

void Wallet::Test_AddMoney() {
    coinTmp = coin;
    coin = Saturate(std::int64_t{coin} + kTestCoins);
    // The 100 test coins take five steps of 20.
    stepChangeCoin = kTestStep;
    SaveCoin();
    ShowChangeLabel("+" + Engine::FormatN0(kTestCoins));
    links.PlayCoinsSound();
    StartCoinEffect();
}

void Wallet::Test_ClearMoney() {
    coin = 0;
    SaveCoin();
    // Ends a count under way, so the header shows 0 at once instead of counting on from the old
    // number.
    StopCounting();
}

void Wallet::SaveCoin() { GameData::SetCoinNum(coin); }

// --- The coin effect -----------------------------------------------------------------

void Wallet::StartCoinEffect() {
    // One effect at a time: the coins restart anyway, and an older effect's
    // wait would start the counter early.
    StopRoutine(coinEffectRoutine);
    coinEffectRoutine = StartRoutine(CoinEffect());
}

Engine::Routine Wallet::CoinEffect() {
    timeStartEffect = Engine::World::Current().time().time;
    // The first counter step then comes a full interval after the lead time.
    timeChangeCoin = 0.0f;
    if (CoinEffectView* effect = uiCoinEffect.Get()) effect->Play();
    co_await Engine::Wait{kEffectLeadSeconds};
    isChangeCoin = true;
}

void Wallet::ForceHideEffect() {
    // Before the first effect the start time is minus infinity, so the difference is infinite and
    // this returns.
    if (Engine::World::Current().time().time - timeStartEffect > kForceHideWindowSeconds) return;
    // Stopped first, or the end of its wait could switch the counter on again after StopCounting.
    StopRoutine(coinEffectRoutine);
    HideChangeLabel();
    if (CoinEffectView* effect = uiCoinEffect.Get()) effect->ForceHideEffect();
    StopCounting();
}

Engine::Vec3 Wallet::posCoinTop() const {
    const CoinEffectView* effect = uiCoinEffect.Get();
    return effect ? effect->posCoinTop() : Engine::Vec3{};
}

// --- The header counter ---------------------------------------------------------------

void Wallet::FixedUpdate() {
    if (!IsInstance()) return;
    const float step = Engine::World::Current().time().fixedDeltaTime;
    StepCooldown(step);
    StepCounter(step);
}

void Wallet::StepCounter(float seconds) {
    if (!isChangeCoin) return;
    timeChangeCoin += seconds;
    // With fixed steps of 0.02 s the counter moves on every fourth one.
    if (timeChangeCoin + kTimeEpsilon < kCounterStepSeconds) return;
    coinTmp = Saturate(std::int64_t{coinTmp} + stepChangeCoin);
    // A step of 0 (a change of 0 coins) would never arrive: it is done at once.
    const bool reached = stepChangeCoin >= 0 ? coinTmp >= coin : coinTmp <= coin;
    if (reached) {
        // The last step may overshoot: steps of 13 from 0 towards 100 reach 104, and StopCounting
        // puts the exact balance in its place.
        StopCounting();
    } else {
        ShowCoin(coinTmp);
        timeChangeCoin = 0.0f;
    }
}

void Wallet::StopCounting() {
    isChangeCoin = false;
    coinTmp = coin;
    ShowCoin(coin);
}

void Wallet::OnStartLevel() {
    coinInLevel = 0;
    EnableHeaderCoin(true);
}

void Wallet::EnableHeaderCoin(bool isEnable) {
    if (Engine::GameObject* header = headerCoinGO.Get()) header->SetActive(isEnable);
}

void Wallet::SetOverlay(bool isOverlay) {
    if (Engine::GameObject* header = headerCoinGO.Get()) {
        Engine::Graphic::SetStateTintBelow(*header, isOverlay ? kOverlayTint : Engine::Color::White());
    }
}

void Wallet::ShowCoin(int value) {
    if (Engine::Text* text = textCoin.Get()) text->SetText(Engine::FormatN0(value));
}

// A label cut short by ForceHideEffect is inactive: it comes back here.
void Wallet::ShowChangeLabel(std::string text) {
    if (Engine::Text* label = textCoinDetail.Get()) {
        label->SetText(std::move(text));
        label->gameObject().SetActive(true);
    }
    if (Engine::Animator* animator = animatorTextCoinDetail.Get()) animator->SetTrigger(ShowTrigger);
}

void Wallet::HideChangeLabel() {
    if (Engine::Text* label = textCoinDetail.Get()) label->gameObject().SetActive(false);
}

// --- Rewarded coins and their cooldown --------------------------------------------------

void Wallet::OnEarnedByRewardedSuccess() {
    // Pays the amount on offer before the index rises; the raised index then sets the next offer.
    AddCoins(currentCoinEarnRewarded, EarnCoinItem::ShopRewarded);
    earnByRewardedIndex = CountOneMore(earnByRewardedIndex);
    GameData::SetEarnByRewardedIndex(earnByRewardedIndex);
    currentCoinEarnRewarded = RewardedCoins(earnByRewardedIndex);
    SetTimeToEarnByRewarded();
}

void Wallet::SetTimeToEarnByRewarded() {
    // UTC keeps a change of time zone from shifting the cooldown.
    GameData::SetEarnByRewardedTime(Engine::DeviceClock::Format(Engine::DeviceClock::UtcNow()));
    rewardedTimeCounter = kCooldownSeconds;
    rewardedTimeCounterFloat = kCooldownSeconds;
    hasTimeCounter = true;
    // Sent even if a cooldown was already running, unlike in SetHasTimeCounter, so listeners also
    // hear of a restart.
    Signals::Get<OnRewardedTimeCounterChangeStatusEvent>().Dispatch();
}

void Wallet::CheckTimeToEarnByRewarded() {
    bool running = false;
    const std::string stored = GameData::GetEarnByRewardedTime();
    if (!stored.empty()) {
        const auto paid = Engine::DeviceClock::Parse(stored);
        if (!paid) {
            Engine::Log::Error("wallet: stored rewarded time \"" + stored + "\" does not read; no cooldown");
        } else {
            const double elapsed = std::chrono::duration<double>(Engine::DeviceClock::UtcNow() - *paid).count();
            // A clock set back (elapsed <= 0) ends the cooldown rather than stretching it.
            if (elapsed > 0.0) {
                // Part seconds are dropped from the elapsed time: 100.7 s after payment, 300 - 100
                // = 200 s are left.
                const double left = std::max(0.0, kCooldownSeconds - std::floor(elapsed));
                rewardedTimeCounter = static_cast<int>(left);
                rewardedTimeCounterFloat = left;
                running = left > 0.0;
            }
        }
    }
    SetHasTimeCounter(running);
}

void Wallet::SetHasTimeCounter(bool running) {
    if (running == hasTimeCounter) return;
    hasTimeCounter = running;
    Signals::Get<OnRewardedTimeCounterChangeStatusEvent>().Dispatch();
}

void Wallet::StepCooldown(double seconds) {
    if (!hasTimeCounter) return;
    rewardedTimeCounterFloat -= seconds;
    // The whole-second value waits until the exact time is a full second below it: 200 stays while
    // 199.5 s are left and becomes 199 at 199.0 s.
    if (rewardedTimeCounter - rewardedTimeCounterFloat + kCooldownEpsilon < 1.0) return;
    // Taking the epsilon off before rounding up matters when the exact time sits a hair above a
    // whole second: 199.0000001 would otherwise round to 200 and the shown second would not move.
    rewardedTimeCounter = std::max(0, static_cast<int>(std::ceil(rewardedTimeCounterFloat - kCooldownEpsilon)));
    if (rewardedTimeCounterFloat <= kCooldownEpsilon) SetHasTimeCounter(false);
}

std::string Wallet::RewardedTimeCounterString() const {
    const int seconds = std::max(0, rewardedTimeCounter);
    // 125 s splits into 2 minutes and 5 seconds, giving "02:05".
    return Engine::FormatD2(seconds / 60) + ":" + Engine::FormatD2(seconds % 60);
}

}  // namespace Halvex::Plink
