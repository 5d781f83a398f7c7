#include "game/ui/UICoinAnimItem.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tw.h"
#include "engine/ui/RectTransform.h"

namespace Halvex::Plink {

namespace {
constexpr int kTrack = 0;
constexpr float kGrowMax = 0.5f;  // seconds
constexpr float kJumpMin = 0.3f;  // seconds
constexpr float kJumpMax = 0.6f;
constexpr float kJumpScale = 0.8f;
constexpr float kShrinkLead = 0.2f;  // the shrink ends this much before the jump
}  // namespace

void UICoinAnimItem::Play(Engine::Vec2 currPos, Engine::Vec3 jumpPos) {
    StopFlight();
    if (Engine::RectTransform* r = rect.Get()) r->SetAnchoredPosition(currPos);
    jumpToPos = jumpPos;
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    gameObject().SetActive(true);
    routine = StartRoutine(WaitToJump());
}

void UICoinAnimItem::ForceHideEffect() {
    if (!isPlaying) return;
    StopFlight();
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

// The old flight's tweens go too: left running, a grow or shrink would show
// a hidden coin again, and a jump's end would hide a new flight.
void UICoinAnimItem::StopFlight() {
    StopRoutine(routine);
    Engine::Tw::KillTweensOf(&gameObject());
    isPlaying = false;
}

float UICoinAnimItem::RotateSeconds() const {
    Engine::SkeletonRenderer* graphic = skeleton.Get();
    const float seconds = graphic ? graphic->AnimationDuration(animRotate) : 0.0f;
    return seconds > 0.0f ? seconds : kFallbackRotateSeconds;
}

Engine::Routine UICoinAnimItem::WaitToJump() {
    isPlaying = true;
    Engine::Random& random = Engine::World::Current().random();
    const float grow = random.Range(0.0f, kGrowMax);
    Engine::Tw::Scale(transform(), 1.0f, grow);
    co_await Engine::Wait{grow * 0.5f};

    if (Engine::SkeletonRenderer* graphic = skeleton.Get()) graphic->AnimationState().SetAnimation(kTrack, animRotate, false);
    co_await Engine::Wait{RotateSeconds()};

    if (Engine::SkeletonRenderer* graphic = skeleton.Get()) graphic->AnimationState().SetAnimation(kTrack, animIdle, false);
    const float jump = random.Range(kJumpMin, kJumpMax);
    Engine::Tw::Scale(transform(), kJumpScale, jump - kShrinkLead);
    // The tween dies with this coin's object, so `this` is alive when it completes.
    Engine::Tw::Jump(transform(), jumpToPos, kJumpPower, 1, jump).OnComplete([this] {
        transform().SetLocalScale({0.0f, 0.0f, 0.0f});
        isPlaying = false;
    });
}

}  // namespace Halvex::Plink
