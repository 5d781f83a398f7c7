#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "game/core/BusSubscriptions.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace Halvex::Plink {

class WinFailPopup;

// The coin multiplier of the win panel: an arrow sweeps back and forth over
// a bar of multipliers; a claim stops it and asks for a rewarded ad, which
// pays the coins times the multiplier of the stretch under the arrow.
//
// The bar is a list of points, left to right; stretch i runs from point i to
// point i + 1 and multiplies by listMultiplyNum[i]. The label always shows the
// stretch the arrow is on, so it does not change at the claim tap, and the
// multiplier taken at that tap is the one paid, however late the reward.
class WinMultiplyCoin final : public Engine::Component {
public:
    // Editor fields.
    Engine::Weak<WinFailPopup> winFailPopup;
    Engine::Weak<Engine::RectTransform> tranArrow;
    Engine::Weak<Engine::Text> textMultiplyCoin;
    std::vector<int> listMultiplyNum;         // per point: the multiplier of the stretch it starts
    std::vector<Engine::Vec2> listPosOfPart;  // per point: the arrow's anchored position
    std::vector<float> listAngleOfPart;       // per point: the arrow's z rotation, degrees
    float timeRunningTotal = 0.8f;            // seconds from the first point to the last

    // Run-time state.
    std::vector<float> listDistance;    // per point: length of the stretch it starts (the last repeats)
    std::vector<float> listTimeOfPart;  // per point: seconds the arrow takes over that stretch
    int currIndex = 0;                  // the point the arrow left
    int nextIndex = 1;                  // the point it heads for
    int maxIndex = 0;                   // last point
    int claimIndex = -1;                // the stretch fixed at the last claim tap; -1 before one
    bool isInitialized = false;
    bool isReverse = false;  // moving right to left
    bool isRunning = false;
    bool isClickReward = false;  // a claim is waiting for its rewarded ad
    bool isCollected = false;    // the multiplied coins were paid: final for this opening
    float timeRunning = 0.0f;    // seconds into the current stretch
    Engine::Vec2 posStart, posEnd;
    float angleStart = 0.0f, angleEnd = 0.0f;
    int normalCoin = 0;    // coins before the multiplier
    int multiplyCoin = 0;  // coins with the multiplier shown

    // The first time, measures the bar; every time, puts the arrow on point 0
    // and forgets an earlier opening's claim and payment.
    void Initialize();
    // Starts the sweep with `coin` coins, forward from point 0.
    void OnStart(int coin);
    void StartRunning();
    void DoPause();
    // The rewarded ad failed, was dismissed or was not shown: the arrow runs
    // on from where it stopped and the screen takes taps again.
    void DoResume();
    // Fixes the multiplier under the arrow and asks for the rewarded ad;
    // ignored while a claim is open or once paid.
    void OnButtonClaimClicked();
    // The ad paid: the multiplied coins of the claim, then the next level.
    // Ignored without an open claim, once paid, or once the popup is leaving.
    void OnEarnMultiplyCoin();

    // Whether the bar has at least one stretch to run over.
    bool HasBar() const { return maxIndex >= 1; }
    // The stretch the arrow is on now: the lower of the two points of its move.
    int CurrentStretch() const;
    // The stretch at anchored x `x`: the first i with x of point i <= x < x of
    // point i + 1; -1 when x is outside the bar.
    int StretchAt(float x) const;
    // The multiplier of stretch `stretch` (1 when the list does not have it).
    int MultiplierOf(int stretch) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<WinMultiplyCoin>(); }

private:
    void MeasureBar();
    void SetCurrentMove();
    void SetNextIndex();
    void ShowMultiplied(int stretch);
    void PlaceArrow(Engine::Vec2 position, float angle);
    void SetBlocker(bool on);
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
