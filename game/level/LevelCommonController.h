#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Halvex::Plink {

// The shared objects of every level, in the gameplay scene: for now the fail
// effect that a lost level moves, scales and shows (the level owns none of
// its own). The first one made is the instance; a later copy removes itself.
class LevelCommonController final : public Engine::Component {
public:
    inline static Engine::Weak<LevelCommonController> instance;

    Engine::Weak<Engine::SkeletonAnimation> failFxSkeleton;  // editor

    void Awake() override;
    void OnDestroy() override;

    // Hides the fail effect (when made and when a level is removed).
    void InactiveCommonObjects();
    void InactivePoolAndCommonObjects() { InactiveCommonObjects(); }
    void ActiveCommonObjects() {}
};

}  // namespace Halvex::Plink
