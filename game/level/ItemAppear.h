#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Collider2D;
class Renderer;
class SkeletonAnimation;
}  // namespace Engine

namespace Halvex::Plink {

class LevelController;

// A creature hidden in its hole: the first running cat that passes over it
// while the cats run makes it pop up, is stopped, and loses the level.
class ItemAppear final : public Engine::Component {
public:
    // Editor fields.
    Engine::Weak<Engine::SkeletonAnimation> animationGO;
    float animTimeScale = 1.0f;  // 1 to 3: speed of the pop-up

    bool isIdle = true;
    Engine::Weak<LevelController> levelController;
    Engine::Weak<Engine::Renderer> meshRenderer;

    static constexpr int hiddenOrder = -1;  // behind the level's pieces
    static constexpr int shownOrder = 20;   // in front of everything in the level
    const std::string animNameStart = "ho.dat";
    const std::array<std::string_view, 3> listAnimName{"chui.len", "idle", "khoc"};
    const std::array<float, 3> listAnimTime{0.767f, 0.5f, 1.0f};  // seconds at speed 1

    void SetName(std::string_view animName, bool isLoop);
    Engine::Routine PlayAnimAppear();

    void Start() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<ItemAppear>(); }
};

}  // namespace Halvex::Plink
