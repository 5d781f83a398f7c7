#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "game/data/CoinEffectView.h"
#include "game/ui/UICoinAnimItem.h"

namespace Halvex::Plink {

// The flying coins shown when coins are earned: every coin starts from the
// place it was laid out at and jumps into the header's coin icon.
class UICoinEffect final : public CoinEffectView {
public:
    std::vector<Engine::Weak<UICoinAnimItem>> coinItems;
    Engine::Weak<Engine::GameObject> imageCoinHeaderTrans;  // the destination
    std::vector<Engine::Vec2> listAnimCoinAnchorPos;        // start of each coin, by InitPos
    float timeRotate = 0.3f;    // seconds; with timeJumpAvg, what Play reports
    float timeJumpAvg = 0.6f;

    // Records every coin's anchored position, in list order.
    void InitPos() override;
    // Starts every coin towards the header icon as it stands now; returns
    // the effect's nominal length, timeRotate + timeJumpAvg seconds.
    float Play() override;
    void ForceHideEffect() override;
    // World position of the header's coin icon (zero without one).
    Engine::Vec3 posCoinTop() const override;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<UICoinEffect>(); }
};

}  // namespace Halvex::Plink
