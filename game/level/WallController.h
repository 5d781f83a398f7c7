#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class BoxCollider2D;
}

namespace Halvex::Plink {

// Four walls (tagged "Wall") just outside the visible area, so that a line
// cannot be drawn off screen. They are sized from the base camera's half
// sizes (GameData), not from a level's zoomed camera: each is 1 unit thick
// and 1 unit longer than its side of the screen, its centre line `epsilon`
// beyond the edge.
class WallController final : public Engine::Component {
public:
    static constexpr float epsilonDefault = 0.6f;
    static constexpr float thickness = 1.0f;  // world units

    // Editor fields.
    Engine::Weak<Engine::BoxCollider2D> wallTop;
    Engine::Weak<Engine::BoxCollider2D> wallBottom;
    Engine::Weak<Engine::BoxCollider2D> wallLeft;
    Engine::Weak<Engine::BoxCollider2D> wallRight;
    float epsilon = epsilonDefault;

    // Sizes and places the walls round the box [minX, maxX] × [minY, maxY]
    // (world units). A box that is not finite or is turned inside out leaves
    // the walls as they are, with a note on stderr.
    void Init(float minX, float maxX, float minY, float maxY);

    // Sizes the walls from the base camera. Until the camera's half sizes are
    // known (zero: no camera set them) the walls stay as authored.
    void Start() override;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<WallController>(); }
};

}  // namespace Halvex::Plink
