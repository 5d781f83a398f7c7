#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace Halvex::Plink {

// What the wallet asks of the coins that fly into the header counter. The
// interface lives here so the wallet names its effect without reaching up
// into the interface folder, which implements it (UICoinEffect).
class CoinEffectView : public Engine::Component {
public:
    // Records where every coin starts.
    virtual void InitPos() = 0;
    // Starts the coins towards the header; returns the effect's length in seconds.
    virtual float Play() = 0;
    virtual void ForceHideEffect() = 0;
    // World position of the header's coin icon (zero without one).
    virtual Engine::Vec3 posCoinTop() const = 0;
};

}  // namespace Halvex::Plink
