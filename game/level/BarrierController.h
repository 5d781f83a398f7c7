#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Engine {
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Halvex::Plink {

// A barrier with its switch. The switch's collider, tagged
// "BarrierUnlockedItem", is on a child of this object; a running cat that
// touches it removes the barrier for the rest of the attempt (the barrier
// itself usually carries a "Fail" collider, so a cat that reaches it first
// loses).
class BarrierController final : public Engine::Component {
public:
    // Editor fields.
    Engine::Weak<Engine::GameObject> barrierObstacleGO;
    Engine::Weak<Engine::SpriteRenderer> spriteRenderBarrierButton;  // the switch's picture
    std::shared_ptr<const Engine::Sprite> spriteButtonOn;            // before it is touched
    std::shared_ptr<const Engine::Sprite> spriteButtonOff;           // after

    // Opens the barrier and turns the switch off; later calls change nothing.
    void CallActionOnTrigger();
    bool IsOpen() const { return isOpen; }

    // Closes the barrier and shows the switch on.
    void Start() override;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<BarrierController>(); }

private:
    void ShowButton(const std::shared_ptr<const Engine::Sprite>& sprite);

    bool isOpen = false;
};

}  // namespace Halvex::Plink
