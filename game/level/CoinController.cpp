/*
 * Runs one coin of a level from its offer to its collection. GameOn decides whether the coin is
 * offered and shrinks it to nothing, Start scales it up through popIn, and CollectCoint ends that
 * tween, sends the coin to CounterPosition and counts it in the wallet and the level. They share
 * isCollect: while it is set, Start and CollectCoint return at once, so GameOn must run before
 * Start for a coin of a won level to skip its pop-in.
 */
#include "game/level/CoinController.h"


#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Trace.h"
#include "engine/tween/Tw.h"
#include "game/audio/SoundController.h"
#include "game/data/GameConfigManager.h"
#include "game/data/GameData.h"
#include "game/data/Wallet.h"
#include "game/level/LevelController.h"

namespace Halvex::Plink {

namespace {

bool StageBuilding() {
    return GameConfigManager::Instance && GameConfigManager::Instance->GameConfig().runningMode == RunningMode::StageBuilding;
}

}  // namespace

std::unique_ptr<Engine::Component> CoinController::Clone() const {
    auto copy = CloneAs<CoinController>();
    // The copy gets no tween handle, so popIn.Kill() in its CollectCoint cannot reach the
    // original's pop-in.
    static_cast<CoinController&>(*copy).popIn = {};
    return copy;
}

Engine::SkeletonAnimation* CoinController::Animation() {
    if (!skeletonAnimationCoin) skeletonAnimationCoin = gameObject().GetComponentInChildren<Engine::SkeletonAnimation>(true);
    return skeletonAnimationCoin.Get();
}

void CoinController::GameOn(bool levelHasWon) {
    if (levelHasWon && !StageBuilding()) {
        isCollect = true;
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    transform().SetLocalScale({});
    isCollect = false;
    if (Engine::SkeletonAnimation* animation = Animation()) {
        animation->gameObject().SetActive(true);
        animation->AnimationState().SetAnimation(0, idleAnimation, true);
    }
}

void CoinController::Start() {
    if (isCollect) return;
    transform().SetLocalScale({});
    popIn = Engine::Tw::Scale(transform(), shownScale, popInSeconds)
                .SetDelay(popInDelay)
                .SetEase(Engine::Ease::OutBack)
                .SetGroup(Engine::TweenGroup::Level);
}

Engine::Vec3 CoinController::CounterPosition() {
    if (const Wallet* wallet = Wallet::instance.Get()) {
        const Engine::Vec3 counter = wallet->posCoinTop();
        return {counter.x, counter.y, 0.0f};
    }
    return {0.0f, GameData::CameraHalfHeight, 0.0f};
}

void CoinController::CollectCoint() {
    if (isCollect) return;
    // Set before the effects: the jump lasts half a second, and a second touch in that time must
    // not count again.
    isCollect = true;
    if (SoundController* sound = SoundController::instance.Get()) sound->PlayCollectOneCoin();
    popIn.Kill();  // a coin taken while it pops in grows from where it is
    Engine::Tw::Scale(transform(), shownScale, collectSeconds).SetGroup(Engine::TweenGroup::Level);
    // Held weakly because the coin may be destroyed before the jump ends. Only the animation's
    // object is hidden then, and GameOn turns it on again.
    Engine::Weak<Engine::SkeletonAnimation> animation = Animation();
    Engine::Tw::Jump(transform(), CounterPosition(), jumpPower, 1, collectSeconds)
        .SetGroup(Engine::TweenGroup::Level)
        .OnComplete([animation] {
            if (animation) animation->gameObject().SetActive(false);
        });
    if (Wallet* wallet = Wallet::instance.Get()) wallet->EarnCoinInLevel();
    if (LevelController* level = LevelController::Current(gameObject())) ++level->coinsCollected;
    Engine::Trace::Record(Engine::Trace::kState, {{"coin", gameObject().name()}, {"collected", true}});
}

}  // namespace Halvex::Plink
