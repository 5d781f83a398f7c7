#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/BusSubscriptions.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Halvex::Plink {

class BezierSpline;
class LevelController;

// A creature that walks a fixed path while the cats run: from where
// `bearTrans` stands, through the hidden waypoints in order, to
// `kittenTargetTrans`, in `moveDuration` seconds from the moment the cats
// are set running; then it stands at the end. A "Fail" collider on the
// walker makes it a hazard. The path is a BezierSpline of this object.
class FixedMotionController final : public Engine::Component {
public:
    static constexpr float moveDurationDefault = 8.0f;

    // Editor fields.
    Engine::Weak<Engine::SkeletonAnimation> skeleton;  // none: the first one under bearTrans
    std::string animIdle = "idle";
    std::string animWalk = "walk";
    std::string animWin = "win";
    std::string animLose = "lose";
    Engine::Weak<BezierSpline> spline;  // none: this object's
    Engine::Weak<Engine::GameObject> bearTrans;          // what moves
    Engine::Weak<Engine::GameObject> kittenTargetTrans;  // the end of the path
    float moveDuration = moveDurationDefault;            // seconds for the whole path; 0 or less: at once
    std::vector<Engine::Weak<Engine::GameObject>> listHiddenPoints;  // in order; hidden once read

    // Run-time state.
    Engine::Weak<LevelController> levelController;
    float duration = moveDurationDefault;
    float progress = 0.0f;  // spline parameter, 0 to 1
    bool isMoving = false;

    // The path, in the spline's own space: the walker's position, the
    // waypoints', the target's.
    void SetPoints();
    void StartMoving();
    void BeforeWin();
    void BeforeLose();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The walk, while the level's cats run.
    void FixedUpdate() override;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<FixedMotionController>(); }

private:
    void PlayLoop(const std::string& name);
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
