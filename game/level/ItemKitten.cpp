/*
 * Plays the kitten's animations and takes it from waiting to riding on its mother. Init stores the
 * level and calls InitSkin, which finds the skeleton and sorting group that the later calls use.
 * SetParentCatTransform must have named the mother by the time the delayed step of OnPickup runs,
 * or the kitten stays where it is.
 */
#include "game/level/ItemKitten.h"

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/render/SortingGroup.h"
#include "game/core/Const.h"
#include "game/core/TaskUtil.h"
#include "game/level/ItemCat.h"
#include "game/level/LevelController.h"

namespace Halvex::Plink {

namespace {

// N comes from the list's type, so the idle, run and lose lists may differ in length.
template <size_t N>
std::string_view PickOne(const std::array<std::string_view, N>& names) {
    return names[static_cast<size_t>(Engine::World::Current().random().Range(0, static_cast<int>(N)))];
}

}  // namespace

void ItemKitten::Init(LevelController* _levelController) {
    // Stored first, because InitSkin asks the level's links for the worn skin.
    levelController = _levelController;
    InitSkin();
}

void ItemKitten::InitSkin() {
    animationGO = gameObject().GetComponent<Engine::SkeletonAnimation>();
    sortingGroup = gameObject().GetComponent<Engine::SortingGroup>();
    if (sortingGroup) sortingGroup->sortingOrder = waitingOrder;
    // Kittens wear the skin of their mother's colour.
    if (Engine::SkeletonAnimation* skeleton = animationGO.Get()) {
        skeleton->Initialize(false);
        const std::string worn = levelController ? levelController->links.CatSkinName(catType) : std::string();
        skeleton->Skeleton().SetSkin(ItemCat::SkinNameFor(catType, *skeleton, worn));
        skeleton->Skeleton().SetSlotsToSetupPose();
        skeleton->Apply();
    }
    PlayAnimIdle();
}

void ItemKitten::SetAnimation(std::string_view name, bool loop) {
    if (animationGO) animationGO->AnimationState().SetAnimation(0, std::string(name), loop);
}

void ItemKitten::PlayAnimIdle() { SetAnimation(PickOne(Const::StringKittenIdles), true); }

void ItemKitten::OnBeforePickup() {
    if (sortingGroup) sortingGroup->sortingOrder = pickupOrder;
}

void ItemKitten::OnPickup() {
    SetAnimation("me.gap.len", false);
    TaskUtil::Schedule(
        this,
        [this] {
            // From now on it moves and mirrors with its mother.
            if (!parentCatTransform) return;
            transform().SetParent(&parentCatTransform->transform(), true);
            // With an unrotated mother at x 5 and scale 1 the kitten sits at x 6.162; mirrored to
            // scale -1 she carries it at 3.838.
            transform().SetLocalPosition(ChildPositionOfMom);
        },
        timeOfPickup);
}

void ItemKitten::PlayAnimRun() { SetAnimation(PickOne(Const::StringKittenRunBack), true); }

void ItemKitten::PlayAnimLose() { SetAnimation(PickOne(Const::StringKittenLose), true); }

void ItemKitten::PlayAnimWin(int animIndex) {
    // An index outside the list leaves the current animation playing. The sign is tested first
    // because a negative value cast to size_t becomes huge.
    if (animIndex < 0 || static_cast<size_t>(animIndex) >= Const::StringWins.size()) return;
    SetAnimation(Const::StringWins[static_cast<size_t>(animIndex)], true);
}

}  // namespace Halvex::Plink
