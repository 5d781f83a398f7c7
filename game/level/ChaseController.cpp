/*
 * Moves an object after a target in separate steps while the level state is Moving. Start looks up
 * the level and the skeleton, StartChasing accepts one target and takes the first step, and
 * FixedUpdate counts time and takes the later ones. Each Step aims anew at the target's position
 * and replaces the previous tween. The win and lose animations come through bus events, heard
 * between OnEnable and OnDisable.
 */
#include "game/level/ChaseController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/tween/Tw.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/level/LevelController.h"

namespace Halvex::Plink {

namespace {

// NaN needs its own test because clamp would return it unchanged. Other values are limited: 0
// becomes 0.1 and 5 becomes 1.
float InRange(float value, float fallback) {
    if (std::isnan(value)) return fallback;
    return std::clamp(value, ChaseController::minEditorValue, ChaseController::maxEditorValue);
}

}  // namespace

std::unique_ptr<Engine::Component> ChaseController::Clone() const {
    auto copy = CloneAs<ChaseController>();
    static_cast<ChaseController&>(*copy).stepTween = {};  // the copy has no step of its own yet
    return copy;
}

float ChaseController::StepSeconds() const { return InRange(timeMoveStep, timeMoveStepDefault); }
float ChaseController::StepLength() const { return InRange(speed, speedDefault); }

void ChaseController::Start() {
    isChasing = false;
    levelController = LevelController::Current(gameObject());
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<Engine::SkeletonAnimation>(true);
    PlayLoop(animIdle);
}

void ChaseController::OnEnable() {
    bus.Subscribe<BeforeWinEvent>(this, &ChaseController::BeforeWin);
    bus.Subscribe<BeforeLoseEvent>(this, &ChaseController::BeforeLose);
}

void ChaseController::OnDisable() {
    bus.UnsubscribeAll();
}

void ChaseController::StartChasing(Engine::GameObject* cat) {
    // A refused call changes nothing, so a later one can still start the chase. Start must have
    // run, since it sets levelController.
    if (isChasing || !cat || !levelController || levelController->CurrentState() != LevelState::Moving) return;
    PlayLoop(animWalk);
    transItemCat = cat;
    // Past the step time: the second step begins in the next physics step.
    timeCounter = StepSeconds() + 1.0f;
    Step();
    isChasing = true;
}

void ChaseController::FixedUpdate() {
    if (!isChasing || !levelController || levelController->CurrentState() != LevelState::Moving) return;
    timeCounter += Engine::World::Current().time().fixedDeltaTime;
    if (timeCounter < StepSeconds()) return;
    // Time past the step is dropped, so intervals round up to whole physics steps: 0.25 s with 0.1
    // s physics steps gives one step every 0.3 s.
    timeCounter = 0.0f;
    Step();
}

void ChaseController::Step() {
    destinationPos = GetDestinationPos();
    // One tween at a time: two on the same position would fight over it.
    stepTween.Kill();
    // The tween lasts as long as the interval between steps, so the motion has no planned pause.
    stepTween = Engine::Tw::Move(transform(), destinationPos, StepSeconds()).SetGroup(Engine::TweenGroup::Level);
}

Engine::Vec3 ChaseController::GetDestinationPos() const {
    const Engine::Vec3 here = transform().position();
    const Engine::GameObject* cat = transItemCat.Get();
    if (!cat) return here;
    const Engine::Vec3 way = cat->transform().position() - here;
    const float length = way.Length();
    // The guard avoids dividing by zero; a zero direction makes the destination the current place.
    const Engine::Vec3 d = length < 0.00001f ? Engine::Vec3{} : way / length;
    const float step = StepLength();
    // With the cat 3 right and 4 up at equal z, the length is 5 and a step of 0.6 moves by (0.36,
    // 0.48). The step is not shortened for a closer cat.
    return {here.x + d.x * step, here.y + d.y * step, here.z};
}

void ChaseController::BeforeWin() { PlayLoop(animWin); }
void ChaseController::BeforeLose() { PlayLoop(animLose); }

void ChaseController::PlayLoop(const std::string& name) {
    // An empty name leaves the current animation playing.
    if (skeleton && !name.empty()) skeleton->AnimationState().SetAnimation(0, name, true);
}

}  // namespace Halvex::Plink
