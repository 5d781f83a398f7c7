/*
 * Moves bearTrans along a spline while the level is in its Moving state and plays the loop that
 * fits each phase. Start finds the missing references and builds the path, StartMoving resets
 * progress, and FixedUpdate advances it from 0 to 1 and places the walker. Subscriptions last from
 * OnEnable to OnDisable; a start event that comes before Start has set levelController starts
 * nothing.
 */
#include "game/level/FixedMotionController.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/level/BezierSpline.h"
#include "game/level/LevelController.h"

namespace Halvex::Plink {

void FixedMotionController::OnEnable() {
    bus.Subscribe<StartMovingEvent>(this, &FixedMotionController::StartMoving);
    bus.Subscribe<BeforeWinEvent>(this, &FixedMotionController::BeforeWin);
    bus.Subscribe<BeforeLoseEvent>(this, &FixedMotionController::BeforeLose);
}

void FixedMotionController::OnDisable() {
    bus.UnsubscribeAll();
}

void FixedMotionController::Start() {
    isMoving = false;
    levelController = LevelController::Current(gameObject());
    if (!spline) spline = gameObject().GetComponent<BezierSpline>();
    if (!skeleton && bearTrans) skeleton = bearTrans->GetComponentInChildren<Engine::SkeletonAnimation>(true);
    SetPoints();
    duration = moveDuration;
    PlayLoop(animIdle);
}

void FixedMotionController::SetPoints() {
    BezierSpline* path = spline.Get();
    if (!path || !bearTrans) return;
    // GetPoint gives world points of the spline's own space, so every point
    // goes into that space, whatever the walker's parent is.
    const Engine::Transform& space = path->transform();
    std::vector<Engine::Vec3> points{space.InverseTransformPoint(bearTrans->transform().position())};
    for (const auto& waypoint : listHiddenPoints) {
        if (!waypoint) continue;
        points.push_back(space.InverseTransformPoint(waypoint->transform().position()));
        waypoint->SetActive(false);
    }
    // Without a target the path ends at the last waypoint.
    if (kittenTargetTrans) points.push_back(space.InverseTransformPoint(kittenTargetTrans->transform().position()));
    path->SetPoints(points);
}

void FixedMotionController::StartMoving() {
    // A repeated event during the walk is ignored, so progress is not thrown back to 0.
    if (isMoving || !levelController || levelController->CurrentState() != LevelState::Moving) return;
    PlayLoop(animWalk);
    progress = 0.0f;
    isMoving = true;
}

void FixedMotionController::FixedUpdate() {
    if (!isMoving || !levelController || levelController->CurrentState() != LevelState::Moving) return;
    // No time for the path (or none that is a number): straight to its end.
    if (duration > 0.0f) {
        // With a duration of 8 s and a step of 0.02 s, progress grows by 0.0025 a step, so the
        // walk takes about 400 steps.
        progress += Engine::World::Current().time().fixedDeltaTime / duration;
    } else {
        // isMoving goes off here, but the last line of the method still runs once and puts the
        // walker at the path's end.
        progress = 1.0f;
        isMoving = false;
    }
    if (progress > 1.0f) {
        isMoving = false;
        progress = 1.0f;
    }
    if (spline && bearTrans) bearTrans->transform().SetPosition(spline->GetPoint(progress));
}

void FixedMotionController::BeforeWin() { PlayLoop(animWin); }
void FixedMotionController::BeforeLose() { PlayLoop(animLose); }

void FixedMotionController::PlayLoop(const std::string& name) {
    if (skeleton && !name.empty()) skeleton->AnimationState().SetAnimation(0, name, true);
}

}  // namespace Halvex::Plink
