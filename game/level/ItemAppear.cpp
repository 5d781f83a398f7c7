/*
 * Waits hidden behind the level's pieces, then plays a one-time pop-up when a cat touches its
 * trigger during the Moving state. Start finds the level, the skeleton and its renderer, which the
 * trigger handler and the routine then use; without a level the handler does nothing.
 */
#include "game/level/ItemAppear.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/Const.h"
#include "game/level/ItemCat.h"
#include "game/level/LevelController.h"

namespace Halvex::Plink {

void ItemAppear::Start() {
    isIdle = true;
    levelController = LevelController::Current(gameObject());
    if (!animationGO) animationGO = gameObject().GetComponentInChildren<Engine::SkeletonAnimation>(true);
    SetName(animNameStart, false);
    meshRenderer = animationGO.Get();
    if (meshRenderer) meshRenderer->sortingOrder = hiddenOrder;
}

void ItemAppear::SetName(std::string_view animName, bool isLoop) {
    if (animationGO) animationGO->AnimationState().SetAnimation(0, animName, isLoop);
}

void ItemAppear::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!isIdle || !other || !levelController) return;
    if (levelController->CurrentState() != LevelState::Moving) return;
    if (!other->gameObject().CompareTag(Const::TagCat)) return;
    // Cleared before the pop-up starts, so a second cat in the same trigger can't start it or the
    // loss again.
    isIdle = false;
    StartRoutine(PlayAnimAppear());
    if (ItemCat* cat = other->gameObject().GetComponent<ItemCat>()) cat->StopMovingAndAttack();
    levelController->OnBeforeLose(2);
}

Engine::Routine ItemAppear::PlayAnimAppear() {
    // A speed outside the editor's range would stall or skip the pop-up.
    const float s = animTimeScale >= 1.0f ? animTimeScale : 1.0f;
    if (animationGO) animationGO->timeScale = s;
    if (meshRenderer) meshRenderer->sortingOrder = shownOrder;
    SetName(listAnimName[0], false);
    // At speed 2 the animation runs twice as fast, so 0.767 s becomes about 0.38 s.
    co_await Engine::Wait{listAnimTime[0] / s};
    SetName(listAnimName[1], false);
    co_await Engine::Wait{listAnimTime[1] / s};
    // Only the pop-up is sped up; the closing loop runs at normal speed.
    if (animationGO) animationGO->timeScale = 1.0f;
    SetName(listAnimName[2], true);
    co_await Engine::NextFrame{};
}

}  // namespace Halvex::Plink
