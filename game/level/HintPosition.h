#pragma once

#include "engine/core/Vec2.h"

namespace Halvex::Plink {

// One point of a hint trail, world units; stored as {"pos": {"x": .., "y": ..}}.
struct HintPosition {
    Engine::Vec2 pos;
};

}  // namespace Halvex::Plink
