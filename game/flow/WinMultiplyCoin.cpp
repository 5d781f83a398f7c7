/*
 * Moves an arrow back and forth along a measured bar and pays the coins times a multiplier when a
 * rewarded ad comes through. Initialize measures the points, OnStart sets the coins and starts the
 * sweep, and Update advances it, passing from stretch to stretch through SetNextIndex and
 * SetCurrentMove. A claim tap fixes claimIndex and asks GamePlayController for the ad. The answer
 * comes back over the bus, to DoResume, which lets the arrow run on, or to OnEarnMultiplyCoin,
 * which pays. The flags isRunning, isClickReward and isCollected decide which calls have an
 * effect.
 */
#include "game/flow/WinMultiplyCoin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextFormat.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/data/EarnCoinItem.h"
#include "game/data/Wallet.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/WinFailPopup.h"

namespace Halvex::Plink {

namespace {

float Distance(Engine::Vec2 a, Engine::Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

void WinMultiplyCoin::Initialize() {
    // Measured once only: points or timeRunningTotal changed later do not alter the stored times.
    if (!isInitialized) MeasureBar();
    isInitialized = true;
    isRunning = isClickReward = isCollected = isReverse = false;
    claimIndex = -1;
    currIndex = 0;
    nextIndex = std::min(1, maxIndex);
    timeRunning = 0.0f;
    if (!listPosOfPart.empty()) PlaceArrow(listPosOfPart[0], listAngleOfPart.empty() ? 0.0f : listAngleOfPart[0]);
    ShowMultiplied(CurrentStretch());
}

void WinMultiplyCoin::MeasureBar() {
    const int points = static_cast<int>(listPosOfPart.size());
    maxIndex = std::max(0, points - 1);
    listDistance.assign(static_cast<size_t>(points), 0.0f);
    listTimeOfPart.assign(static_cast<size_t>(points), 0.0f);
    if (points < 2) return;
    float total = 0.0f;
    // Only lengths between points enter the total, so the times of the real stretches add up to
    // timeRunningTotal. Points at x 0, 100 and 400 on a level line give lengths 100 and 300; with
    // 0.8 seconds in all they take 0.2 and 0.6 seconds, at one speed.
    for (int i = 0; i < maxIndex; ++i) {
        listDistance[static_cast<size_t>(i)] = Distance(listPosOfPart[static_cast<size_t>(i)], listPosOfPart[static_cast<size_t>(i + 1)]);
        total += listDistance[static_cast<size_t>(i)];
    }
    listDistance[static_cast<size_t>(maxIndex)] = listDistance[static_cast<size_t>(maxIndex - 1)];
    for (int i = 0; i <= maxIndex; ++i) {
        // Points all in one place still sweep, in equal steps.
        listTimeOfPart[static_cast<size_t>(i)] = total > 0.0f ? listDistance[static_cast<size_t>(i)] / total * timeRunningTotal
                                                              : timeRunningTotal / static_cast<float>(maxIndex);
    }
}

void WinMultiplyCoin::OnStart(int coin) {
    normalCoin = coin;
    isReverse = false;
    currIndex = 0;
    nextIndex = std::min(1, maxIndex);
    StartRunning();
}

void WinMultiplyCoin::StartRunning() {
    // On a first start OnStart took nextIndex from a maxIndex not yet measured; Initialize sets it
    // again before SetCurrentMove reads it.
    if (!isInitialized) Initialize();
    SetCurrentMove();
    timeRunning = 0.0f;
    PlaceArrow(posStart, angleStart);
    isRunning = HasBar();
    isClickReward = isCollected = false;
    claimIndex = -1;
}

void WinMultiplyCoin::DoPause() { isRunning = false; }

void WinMultiplyCoin::DoResume() {
    // Acts only on an open claim, so a plain DoPause is not undone here. claimIndex is kept: a
    // reward that arrives after the dismissal still pays the claimed stretch.
    if (!isClickReward || isCollected) return;
    isRunning = HasBar();
    isClickReward = false;
    ShowMultiplied(CurrentStretch());
    SetBlocker(false);
}

int WinMultiplyCoin::CurrentStretch() const {
    if (!HasBar()) return 0;
    // Taking the lower point serves both directions: 1 to 2 and 2 to 1 are both stretch 1.
    return std::clamp(std::min(currIndex, nextIndex), 0, maxIndex - 1);
}

int WinMultiplyCoin::StretchAt(float x) const {
    for (int i = 0; i < maxIndex; ++i) {
        if (listPosOfPart[static_cast<size_t>(i)].x <= x && x < listPosOfPart[static_cast<size_t>(i + 1)].x) return i;
    }
    return -1;
}

int WinMultiplyCoin::MultiplierOf(int stretch) const {
    if (stretch < 0 || stretch >= static_cast<int>(listMultiplyNum.size())) return 1;
    return listMultiplyNum[static_cast<size_t>(stretch)];
}

void WinMultiplyCoin::OnButtonClaimClicked() {
    if (isClickReward || isCollected) return;
    isRunning = false;
    isClickReward = true;
    const int under = tranArrow ? StretchAt(tranArrow->anchoredPosition().x) : -1;
    // An arrow exactly on the last point is in no half-open stretch, so StretchAt gives -1 and the
    // current move decides.
    claimIndex = under >= 0 ? under : CurrentStretch();
    ShowMultiplied(claimIndex);
    // The blocker goes up before the request: a request that fails at once resumes and lowers it.
    SetBlocker(true);
    if (GamePlayController* flow = GamePlayController::instance.Get()) {
        flow->OnViewRewardedToMultiplyCoin();
    } else {
        DoResume();  // no flow, no ad: the arrow runs on
    }
}

void WinMultiplyCoin::OnEarnMultiplyCoin() {
    if (isCollected || claimIndex < 0) return;
    if (winFailPopup && (winFailPopup->IsLeaving() || winFailPopup->HasPaidCoins())) return;
    // Set before anything is paid, so a second reward event or a late resume returns early.
    isCollected = true;
    isRunning = false;
    isClickReward = false;
    // Works out multiplyCoin again from the claim, since a resumed sweep may have changed it
    // meanwhile.
    ShowMultiplied(claimIndex);
    SetBlocker(true);
    if (Wallet::instance) Wallet::instance->AddCoins(multiplyCoin, EarnCoinItem::WinMultiply);
    if (winFailPopup) {
        winFailPopup->NoteCoinsPaid();
        winFailPopup->WaitToNextLevel();
    }
    if (GamePlayController* flow = GamePlayController::instance.Get()) flow->UpdateTotalRewardedAds();
}

void WinMultiplyCoin::Update() {
    if (!isRunning || !HasBar()) return;
    timeRunning += Engine::World::Current().time().deltaTime;
    // A long frame may cross several stretches; the time left over carries
    // into the next one so the sweep keeps its pace at any frame rate.
    for (int guard = 0; guard <= 2 * maxIndex; ++guard) {
        // The loop bound allows a full round trip plus one stretch, and ends the loop when no part
        // takes time. With parts of 0.2 and 0.6, a timeRunning of 0.25 leaves 0.05 seconds in the
        // second.
        const float part = listTimeOfPart[static_cast<size_t>(CurrentStretch())];
        if (part > 0.0f && timeRunning < part) break;
        timeRunning = part > 0.0f ? timeRunning - part : 0.0f;
        currIndex = nextIndex;
        SetNextIndex();
    }
    const float part = listTimeOfPart[static_cast<size_t>(CurrentStretch())];
    const float t = part > 0.0f ? std::clamp(timeRunning / part, 0.0f, 1.0f) : 1.0f;
    PlaceArrow(posStart + (posEnd - posStart) * t, angleStart + (angleEnd - angleStart) * t);
}

void WinMultiplyCoin::SetNextIndex() {
    // With maxIndex 2, nextIndex goes 1, 2, 1, 0, 1: each end is visited once, then the direction
    // flips.
    if (!isReverse) {
        if (nextIndex < maxIndex) {
            ++nextIndex;
        } else {
            --nextIndex;
            isReverse = true;
        }
    } else if (nextIndex > 0) {
        --nextIndex;
    } else {
        nextIndex = 1;
        isReverse = false;
    }
    SetCurrentMove();
}

void WinMultiplyCoin::SetCurrentMove() {
    auto point = [this](int i) {
        return listPosOfPart.empty() ? Engine::Vec2{} : listPosOfPart[static_cast<size_t>(std::clamp(i, 0, maxIndex))];
    };
    auto angle = [this](int i) {
        return i >= 0 && i < static_cast<int>(listAngleOfPart.size()) ? listAngleOfPart[static_cast<size_t>(i)] : 0.0f;
    };
    posStart = point(currIndex);
    posEnd = point(nextIndex);
    angleStart = angle(currIndex);
    angleEnd = angle(nextIndex);
    ShowMultiplied(CurrentStretch());
}

void WinMultiplyCoin::ShowMultiplied(int stretch) {
    // multiplyCoin is also the amount paid, so label and payment come from one product: 150 coins
    // on a stretch of 3 give 450.
    multiplyCoin = MultiplierOf(stretch) * normalCoin;
    if (textMultiplyCoin) textMultiplyCoin->SetText("+" + Engine::FormatN0(multiplyCoin));
}

void WinMultiplyCoin::PlaceArrow(Engine::Vec2 position, float angle) {
    if (!tranArrow) return;
    tranArrow->SetAnchoredPosition(position);
    tranArrow->transform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}

void WinMultiplyCoin::SetBlocker(bool on) {
    if (winFailPopup) winFailPopup->EnableImageOverlayButton(on);
}

void WinMultiplyCoin::OnEnable() {
    bus.Subscribe<OnRewardedShowFailEvent>(this, &WinMultiplyCoin::DoResume);
    bus.Subscribe<OnRewardedDismissedEvent>(this, &WinMultiplyCoin::DoResume);
    bus.Subscribe<OnRewardedWinMultiplyCoinRunningResumeEvent>(this, &WinMultiplyCoin::DoResume);
    bus.Subscribe<OnRewardedAdsWinMultiplyCoinEvent>(this, &WinMultiplyCoin::OnEarnMultiplyCoin);
}

void WinMultiplyCoin::OnDisable() {
    bus.UnsubscribeAll();
}

}  // namespace Halvex::Plink
