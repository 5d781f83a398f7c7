#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "game/level/CatType.h"

namespace Engine {
class SkeletonAnimation;
class SortingGroup;
}  // namespace Engine

namespace Halvex::Plink {

class LevelController;

// The kitten at the end of a cat's line: waits idle, is picked up by its
// mother, rides on her back home and celebrates or cries with her.
class ItemKitten final : public Engine::Component {
public:
    // The kitten's place on its mother once carried, in her local units.
    static constexpr Engine::Vec3 ChildPositionOfMom{1.162f, -0.789f, 0.0f};
    static constexpr float timeOfPickup = 0.833f;  // seconds of "me.gap.len" before it rides
    static constexpr int waitingOrder = 2;         // drawing order while waiting
    static constexpr int pickupOrder = 4;          // from the start of the pickup

    CatType catType = CatType::Orange;  // editor

    Engine::Weak<Engine::SkeletonAnimation> animationGO;
    Engine::Weak<Engine::SortingGroup> sortingGroup;
    // The mother that will carry it; set when her line is accepted.
    Engine::Weak<Engine::GameObject> parentCatTransform;
    Engine::Weak<LevelController> levelController;  // whose links name the worn skin

    void Init(LevelController* _levelController);
    void InitSkin();
    void PlayAnimIdle();
    void OnBeforePickup();
    void OnPickup();
    void PlayAnimRun();
    void PlayAnimLose();
    void PlayAnimWin(int animIndex);
    void SetParentCatTransform(Engine::GameObject* cat) { parentCatTransform = cat; }
    CatType CurrentCatType() const { return catType; }

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<ItemKitten>(); }

private:
    void SetAnimation(std::string_view name, bool loop);
};

}  // namespace Halvex::Plink
