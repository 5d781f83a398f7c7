#pragma once

#include <memory>

#include "game/core/PoolObjects.h"
#include "game/level/Line.h"

namespace Halvex::Plink {

// The one pool of drawn lines, in the gameplay scene: it outlives levels,
// and its lines are its children, hidden but never destroyed.
class PoolLine final : public Halvex::Common::PoolObjects<Line> {
public:
    // Hides every line, so that each is free for the next level.
    void SetInactiveAll();

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<PoolLine>(); }
};

}  // namespace Halvex::Plink
