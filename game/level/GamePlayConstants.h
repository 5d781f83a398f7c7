#pragma once

namespace Halvex::Plink {

// Sizes that the game scene, the level tools and the hints must agree on.
struct GamePlayConstants {
    static constexpr float BaseOrthographicSize = 10.0f;  // half the visible height, world units
    static constexpr float LineWidth = 0.3f;              // drawn lines and hint lines, world units
    static constexpr int PooledLines = 4;                 // lines the pool makes ahead
};

}  // namespace Halvex::Plink
