#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Halvex::Plink {

// A coin on a cat's way. This first version keeps the coin's state for level
// play: offered at the start unless the level was won before, collected once
// when a running cat touches it (writes a "state" entry {"coin": name}). The
// pop-in, the jump to the counter and the wallet come with the wallet.
class CoinController final : public Engine::Component {
public:
    bool isCollect = false;  // collected, or not offered in this attempt

    // At level start: a level won before offers no coins.
    void GameOn(bool levelHasWon);
    // A running cat touched the coin; repeats do nothing.
    void CollectCoint();

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<CoinController>(); }
};

}  // namespace Halvex::Plink
