#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "game/core/BusSubscriptions.h"
#include "game/data/CoinEffectView.h"
#include "game/data/WalletLinks.h"

namespace Engine {
class Animator;
class Canvas;
class Text;
}  // namespace Engine

namespace Halvex::Plink {


// The player's coins: the balance and its store entries, the coins picked up
// in the current level, the price of the next skin, the coins a rewarded ad
// pays and the five-minute cooldown between such ads, and the header coin
// counter that counts to the new balance while coins fly into it.
//
// The first wallet created becomes `instance` and survives scene changes; a
// later one destroys itself (it still reads the store, but never pays out).
// Every balance change is committed to the store at once. The counter and the
// cooldown step in the fixed physics step; the coin effect is a routine.
class Wallet final : public Engine::Component {
public:
    inline static Engine::Weak<Wallet> instance;
    // Test-app mode, the coin sound and the coin reports, bound by the app manager.
    inline static WalletLinks links;

    static constexpr float kCounterStepSeconds = 0.08f;
    static constexpr float kEffectLeadSeconds = 1.0f;       // coins fly this long before the counter counts
    static constexpr float kForceHideWindowSeconds = 3.0f;  // after the effect starts
    static constexpr int kTestCoins = 100;
    static constexpr std::string_view ShowTrigger = "Show";

    // Editor fields.
    Engine::Weak<Engine::GameObject> headerCoinGO;  // the header counter
    Engine::Weak<Engine::Text> textCoin;            // its number
    Engine::Weak<CoinEffectView> uiCoinEffect;
    Engine::Weak<Engine::Text> textCoinDetail;      // the "+N" / "-N" label
    Engine::Weak<Engine::Animator> animatorTextCoinDetail;  // its trigger "Show" plays the label
    Engine::Weak<Engine::GameObject> buttonAddCoinTestGO;
    Engine::Weak<Engine::Canvas> canvasWallet;

    int Coin() const { return coin; }
    int CoinInLevel() const { return coinInLevel; }
    int CurrentCoinToPurchase() const { return currentCoinToPurchase; }
    int CurrentCoinEarnRewarded() const { return currentCoinEarnRewarded; }
    bool HasTimeCounter() const { return hasTimeCounter; }
    int RewardedTimeCounter() const { return rewardedTimeCounter; }
    // The cooldown left as "mm:ss" (each part at least two digits): 300 s is "05:00".
    std::string RewardedTimeCounterString() const;
    // World position of the header coin icon, where collected coins fly to.
    Engine::Vec3 posCoinTop() const;

    // The counter as it counts (tests and the header screen).
    int CoinTmp() const { return coinTmp; }
    int StepChangeCoin() const { return stepChangeCoin; }
    bool IsChangeCoin() const { return isChangeCoin; }
    int PurchaseSkinIndex() const { return purchaseSkinIndex; }
    int EarnByRewardedIndex() const { return earnByRewardedIndex; }

    // A purchase of `cost` coins is possible: a price of 0 or more the balance covers.
    bool CanPurchase(int cost) const;
    // Spends `cost` on a skin when CanPurchase allows it: the balance and the
    // number of skins bought are stored, the counter counts down in about ten
    // steps. False, changing nothing, otherwise.
    bool DoPurchase(std::string_view itemName, int cost);
    // Earns `value` coins: stored at once; the coins fly to the header and the
    // counter counts up in about eight steps a second later.
    void AddCoins(int value, std::string_view itemName);
    // The coins of a win that was shown but not collected in an earlier run,
    // straight into the balance; the instance does it on Start.
    void PayUnpaidWinReward();
    void EarnCoinInLevel();
    // At every level start: no coins picked up yet; the counter shows.
    void OnStartLevel();
    void EnableHeaderCoin(bool isEnable);
    // true: the counter is shaded like the in-game buttons while a line is drawn.
    void SetOverlay(bool isOverlay);
    static constexpr Engine::Color kOverlayTint{0.55f, 0.55f, 0.55f, 1.0f};
    // Within 3 s of the last coin effect's start: the effect and the label
    // go, and the counter shows the balance. Later it does nothing.
    void ForceHideEffect();
    void Test_AddMoney();
    void Test_ClearMoney();

    // A rewarded ad for coins paid: the coins, and the cooldown from now.
    void OnEarnedByRewardedSuccess();
    // Resumes or ends the cooldown from the stored time of the last paid ad.
    // A stored time that does not read, or lies in the future, ends it.
    void CheckTimeToEarnByRewarded();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<Wallet>(); }

private:
    bool IsInstance() const { return instance.Get() == this; }
    void StartCoinEffect();
    Engine::Routine CoinEffect();
    void SetTimeToEarnByRewarded();
    void SetHasTimeCounter(bool running);
    void StepCooldown(double seconds);
    void StepCounter(float seconds);
    void StopCounting();
    void ShowCoin(int value);
    void ShowChangeLabel(std::string text);
    void HideChangeLabel();
    void SaveCoin();

    int coin = 0;
    int coinInLevel = 0;
    int purchaseSkinIndex = 0;
    int earnByRewardedIndex = 0;
    int currentCoinToPurchase = 0;
    int currentCoinEarnRewarded = 0;
    float timeChangeCoin = 0.0f;  // seconds since the counter last stepped
    int stepChangeCoin = 0;       // coins per step; negative when spending
    int coinTmp = 0;              // what the counter shows while it counts
    bool isChangeCoin = false;
    int rewardedTimeCounter = 0;  // whole seconds of cooldown left
    // Exact seconds left; double, since 15000 float steps of 0.02 s drift by a frame.
    double rewardedTimeCounterFloat = 0.0;
    bool hasTimeCounter = false;
    Engine::RoutineHandle coinEffectRoutine;
    // Game time of the last coin effect's start; none yet is long ago.
    double timeStartEffect = -std::numeric_limits<double>::infinity();
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
