#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Engine {
class RectTransform;
class SkeletonRenderer;
}  // namespace Engine

namespace Halvex::Plink {

// One flying coin of the coin effect: it grows, spins once, then jumps to
// the header's coin icon while it shrinks a little, and hides at scale 0.
// Each coin draws its own durations, so a group of coins is staggered.
class UICoinAnimItem final : public Engine::Component {
public:
    // Spin length used until the skeleton reports one (seconds).
    static constexpr float kFallbackRotateSeconds = 0.3f;
    static constexpr float kJumpPower = 1.0f;  // world units

    Engine::Weak<Engine::RectTransform> rect;
    Engine::Weak<Engine::SkeletonRenderer> skeleton;
    std::string animRotate = "rotate";
    std::string animIdle = "idle";
    Engine::Vec3 jumpToPos{};  // world position, taken when Play is called
    bool isPlaying = false;

    // Places the coin at anchored position `currPos`, at scale 0, and starts
    // its flight to world position `jumpPos`, restarting any flight under way.
    void Play(Engine::Vec2 currPos, Engine::Vec3 jumpPos);
    // Cuts a flight short: the coin stops where it is and hides at scale 0.
    // Does nothing while the coin is idle.
    void ForceHideEffect();

    // The spin's length: the skeleton's "rotate" animation, or the fallback.
    float RotateSeconds() const;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<UICoinAnimItem>(); }

private:
    Engine::Routine WaitToJump();
    void StopFlight();

    Engine::RoutineHandle routine;
};

}  // namespace Halvex::Plink
