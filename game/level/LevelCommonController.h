#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Halvex::Plink {

// The objects every level shares, in the gameplay scene: the fail effect that
// a lost level moves, scales and shows (no level owns one of its own). The
// first one made is the instance and survives scene loads; a later copy
// removes its object. Without an effect set by its first frame it makes its
// own, a child showing the "fail_effect" skeleton over the level; the effect
// is hidden until a lost level shows it.
class LevelCommonController final : public Engine::Component {
public:
    static constexpr int failFxSortingOrder = 30;  // over every level piece

    inline static Engine::Weak<LevelCommonController> instance;

    Engine::Weak<Engine::SkeletonAnimation> failFxSkeleton;  // editor

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Hides the fail effect (when made, and when a level is removed).
    void InactiveCommonObjects();
    void InactivePoolAndCommonObjects();
    // Nothing to show in advance: the effect shows itself when a level is lost.
    void ActiveCommonObjects() {}

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<LevelCommonController>(); }
};

}  // namespace Halvex::Plink
