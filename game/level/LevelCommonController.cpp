#include "game/level/LevelCommonController.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

namespace Halvex::Plink {

void LevelCommonController::Awake() {
    if (instance && instance.Get() != this) {
        Engine::GameObject::Destroy(&gameObject());
        return;
    }
    instance = this;
    if (!transform().parent()) Engine::GameObject::DontDestroyOnLoad(&gameObject());
    InactiveCommonObjects();
}

void LevelCommonController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void LevelCommonController::InactiveCommonObjects() {
    if (failFxSkeleton) failFxSkeleton->gameObject().SetActive(false);
}

}  // namespace Halvex::Plink
