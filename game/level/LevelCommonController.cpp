/*
 * Keeps one shared fail effect behind a static instance: Awake claims the place or gives it up,
 * Start makes sure an effect exists, and InactiveCommonObjects hides it.
 */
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

void LevelCommonController::Start() {
    // A copy turned away by Awake must not build a second effect if it still gets here.
    if (instance.Get() != this) return;
    // A scene builder may give the effect after Awake; only without one is it made here.
    if (!failFxSkeleton) {
        Engine::GameObject* fx = Engine::GameObject::Create("FxFail", &transform());
        auto* skeleton = fx->AddComponent<Engine::SkeletonAnimation>();
        skeleton->skeletonName = "fail_effect";
        skeleton->sortingOrder = failFxSortingOrder;
        failFxSkeleton = skeleton;
    }
    // Awake could hide only an effect that was already set; one given or made since is hidden
    // here.
    InactiveCommonObjects();
}

void LevelCommonController::OnDestroy() {
    // A destroyed copy must leave the real instance registered.
    if (instance.Get() == this) instance.Reset();
}

void LevelCommonController::InactiveCommonObjects() {
    if (failFxSkeleton) failFxSkeleton->gameObject().SetActive(false);
}

void LevelCommonController::InactivePoolAndCommonObjects() { InactiveCommonObjects(); }

}  // namespace Halvex::Plink
