#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"
#include "game/core/BusSubscriptions.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Halvex::Plink {

class LevelController;

// A chaser. Its zone is a trigger collider on this object, tagged
// "ChaseItem"; the first running cat that enters (or stands in) the zone
// while the cats run is chased for the rest of the level: every
// `timeMoveStep` seconds the chaser steps `speed` units toward where the cat
// is at that moment. It never reports a loss itself: a "Fail" collider on a
// child catches the cat.
class ChaseController final : public Engine::Component {
public:
    static constexpr float timeMoveStepDefault = 0.3f;
    static constexpr float speedDefault = 0.6f;
    static constexpr float minEditorValue = 0.1f;  // both fields: editor range 0.1 to 1
    static constexpr float maxEditorValue = 1.0f;

    // Editor fields.
    float timeMoveStep = timeMoveStepDefault;  // seconds per step
    float speed = speedDefault;                // world units per step
    Engine::Weak<Engine::SkeletonAnimation> skeleton;  // none: the first one on this object or below
    std::string animIdle = "idle";
    std::string animWalk = "walk";
    std::string animWin = "win";
    std::string animLose = "lose";

    // Run-time state.
    Engine::Weak<LevelController> levelController;
    Engine::Weak<Engine::GameObject> transItemCat;  // the cat being chased
    Engine::Vec3 destinationPos;                    // end of the current step, world
    bool isChasing = false;
    float timeCounter = 0.0f;  // seconds since the last step

    // A running cat reached the zone; repeats and later cats are ignored, and
    // so is anything before the cats run.
    void StartChasing(Engine::GameObject* cat);
    // One step toward the chased cat from here (z kept); here when the cat is
    // gone or already here.
    Engine::Vec3 GetDestinationPos() const;
    void BeforeWin();
    void BeforeLose();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The steps, while the level's cats run.
    void FixedUpdate() override;

    std::unique_ptr<Engine::Component> Clone() const override;

private:
    void Step();
    void PlayLoop(const std::string& name);
    // The editor's ranges: a zero step would step every physics step.
    float StepSeconds() const;
    float StepLength() const;

    Engine::Tween stepTween;
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
