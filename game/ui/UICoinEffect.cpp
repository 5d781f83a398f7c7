/*
 * Sends a group of coins to one shared target by giving each its start position and calling its
 * own Play. InitPos should run while the coins still stand at their laid-out places, because Play
 * restarts them from those recorded positions each time.
 */
#include "game/ui/UICoinEffect.h"

#include "engine/ui/RectTransform.h"

namespace Halvex::Plink {

void UICoinEffect::InitPos() {
    listAnimCoinAnchorPos.clear();
    for (const auto& coin : coinItems) {
        const Engine::RectTransform* rect = coin ? coin->rect.Get() : nullptr;
        // A missing coin still gets a zero entry, which keeps positions and coins matched by
        // index.
        listAnimCoinAnchorPos.push_back(rect ? rect->anchoredPosition() : Engine::Vec2{});
    }
}

float UICoinEffect::Play() {
    const Engine::Vec3 target = posCoinTop();
    for (size_t i = 0; i < coinItems.size(); ++i) {
        UICoinAnimItem* coin = coinItems[i].Get();
        // A coin added after InitPos starts where it stands.
        if (!coin) continue;
        const Engine::RectTransform* rect = coin->rect.Get();
        const Engine::Vec2 start = i < listAnimCoinAnchorPos.size() ? listAnimCoinAnchorPos[i]
                                   : rect                           ? rect->anchoredPosition()
                                                                    : Engine::Vec2{};
        coin->Play(start, target);
    }
    // With the default fields this is 0.3 + 0.6 = 0.9 seconds; it is not measured from the coins,
    // whose flights draw random durations.
    return timeRotate + timeJumpAvg;
}

void UICoinEffect::ForceHideEffect() {
    for (const auto& coin : coinItems) {
        if (coin) coin->ForceHideEffect();
    }
}

Engine::Vec3 UICoinEffect::posCoinTop() const {
    const Engine::GameObject* icon = imageCoinHeaderTrans.Get();
    return icon ? icon->transform().position() : Engine::Vec3{};
}

}  // namespace Halvex::Plink
