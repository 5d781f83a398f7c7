#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Halvex::Plink {

// A coin on a cat's way (a trigger collider tagged "Coin" on this object).
// Offered at the level's start unless the level was won before (except in
// the stage-building mode, which always offers it), it pops in half a second
// later; the first running cat that touches it collects it once: it jumps to
// the header's coin counter and counts in the wallet, or in the level when
// there is no wallet. Its tweens are the level's (TweenGroup::Level).
class CoinController final : public Engine::Component {
public:
    static constexpr float popInDelay = 0.5f;      // seconds after the level's first frame
    static constexpr float popInSeconds = 0.4f;
    static constexpr float shownScale = 0.8f;      // on every axis
    static constexpr float collectSeconds = 0.5f;  // the jump and the scale
    static constexpr float jumpPower = 1.0f;       // world units
    static constexpr const char* idleAnimation = "idle";

    // Editor field: the coin's animation object (a child); none: the first skeleton below.
    Engine::Weak<Engine::SkeletonAnimation> skeletonAnimationCoin;

    bool isCollect = false;  // collected, or not offered in this attempt

    // At level start: a level won before offers no coins.
    void GameOn(bool levelHasWon);
    // A running cat touched the coin; repeats do nothing.
    void CollectCoint();
    // Where collected coins fly: the wallet's header counter (z = 0), or the
    // top of the screen without a wallet.
    static Engine::Vec3 CounterPosition();

    // Pops the coin in, unless it is not offered.
    void Start() override;

    std::unique_ptr<Engine::Component> Clone() const override;

private:
    Engine::SkeletonAnimation* Animation();

    Engine::Tween popIn;
};

}  // namespace Halvex::Plink
