#pragma once

#include <memory>

#include "engine/core/Vec2.h"

namespace Engine {
class Sprite;
}

namespace Halvex::Plink {

// The hint system's vector pictures, drawn in white so that a renderer's
// colour tints them (the cat's hint colour).
class HintArt final {
public:
    HintArt() = delete;

    // One tile of a paw-mark strip: a left print in the lower half and a
    // right print in the upper half, toes towards +y (the way the cat goes).
    // The sprite's bounds are exactly `tileSize` (width, length; world units)
    // centred on the origin, so a tiled renderer of n × length shows n tiles.
    static std::shared_ptr<const Engine::Sprite> PawTile(Engine::Vec2 tileSize);
    // A pointing hand, about 1.4 units long, whose fingertip is at (−0.3, 0.3):
    // placed at a point plus (0.3, −0.3), it touches the point.
    static std::shared_ptr<const Engine::Sprite> Hand();
    // A round authoring marker of radius 0.34 around the origin.
    static std::shared_ptr<const Engine::Sprite> Marker();
};

}  // namespace Halvex::Plink
