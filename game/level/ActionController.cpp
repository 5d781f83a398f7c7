/*
 * Runs one scripted step of a level and then calls the nodes that follow it. OnAction picks the
 * step by actionType; the step works through tweens, delayed routines or direct calls, and ends in
 * InvokeCallBack, whose targets have their own OnAction called, so nodes form chains. Delays are
 * either routines started by After or intervals inside a sequence. Sequences carry this node as
 * their target and the shake is held in tweener, which lets Halt find all running work. Once
 * hasStopped is set, OnAction does nothing and finished tweens no longer call back.
 */
#include "game/level/ActionController.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/anim/SkeletonTweens.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SortingGroup.h"
#include "engine/tween/Tw.h"
#include "game/audio/Vibration.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/core/TaskUtil.h"
#include "game/data/GameData.h"
#include "game/level/LevelController.h"

namespace Halvex::Plink {

namespace {

constexpr float kTrack1MixOut = 0.1f;     // seconds for track 1 to fade out before its new animation
constexpr float kFadeSceneHold = 0.5f;     // seconds the cover stays before it fades out
constexpr long long kVibrateMilliseconds = 60;

}  // namespace

// Shared by all nodes, because a chain nests calls across different nodes: it counts how many
// InvokeCallBack calls are on the stack at this moment.
int ActionController::inlineCallbacks_ = 0;

// Halt sets this flag and OnAction then ignores calls; clearing it here makes the node ready to
// run.
void ActionController::Start() { hasStopped = false; }

// A node goes with its level: completing its tweens now would run their
// steps on objects that are being destroyed with it.
void ActionController::OnDestroy() { Halt(false); }

std::unique_ptr<Engine::Component> ActionController::Clone() const {
    auto copy = CloneAs<ActionController>();
    auto& node = static_cast<ActionController&>(*copy);
    // A copy starts idle: the handles would otherwise point at our tweens.
    node.tweener = {};
    node.sequence = {};
    node.hasStopped = false;
    return copy;
}

// --- Running and stopping ----------------------------------------------------

void ActionController::OnAction() {
    if (hasStopped) return;
    switch (actionType) {
        case ActionType::Anim: After(timeDelay, [this] { OnActionAnim(); }); break;
        case ActionType::Move:
        case ActionType::Scale:
        case ActionType::Rotation:
        case ActionType::Jump:
        // These put timeDelay inside their sequence as an interval instead of using After, so the
        // wait and the tweens are stopped together.
        case ActionType::MoveBy: HandleGoTargetActions(); break;
        case ActionType::Active: After(timeDelay, [this] { OnActionActive(); }); break;
        case ActionType::Fade: OnActionFade(); break;
        case ActionType::FadeScene: After(timeDelay, [this] { OnActionFadeScene(); }); break;
        case ActionType::Shake: After(timeDelay, [this] { OnActionShake(); }); break;
        case ActionType::ChangeOrderLayer: After(timeDelay, [this] { OnActionChangeOrderLayer(); }); break;
        case ActionType::FadeSkeleton: After(timeDelay, [this] { OnActionFadeSkeleton(); }); break;
        case ActionType::KillAll: After(timeDelay, [this] { OnActionKillAll(); }); break;
        case ActionType::Init: After(timeDelay, [this] { OnActionInit(); }); break;
        case ActionType::MoveCombo: OnActionMoveCombo(); break;
        case ActionType::SoundIfExist: OnActionSoundIfExist(); break;
        case ActionType::SoundRepeat: OnActionSoundRepeat(); break;
        case ActionType::TimeScaleAnim: OnActionTimeScaleAnim(); break;
        // Calls on at once, using neither timeDelay nor timeAction, which makes the node a plain
        // junction that passes one call to several targets.
        case ActionType::None: InvokeCallBack(); break;
        case ActionType::ForceHidePieces: OnActionForceHidePieces(); break;
        case ActionType::Vibrator: OnActionVibrator(); break;
        case ActionType::ShowPopupWin:
        case ActionType::ShowPopupLose: After(timeDelay, [this] { OnActionShowPopup(); }); break;
    }
    // A retired action number does nothing.
}

// Running tweens jump to their end values, so objects are left where the action would have put
// them, but the chain does not go on.
void ActionController::StopAction() { Halt(true); }

void ActionController::Halt(bool complete) {
    hasStopped = true;  // before completing anything, so no completion calls back
    StopAllRoutines();  // the delayed steps and sound repeats
    // Let go of the handles first: completing runs callbacks that look at them.
    Engine::Sequence running = std::exchange(sequence, {});
    // Completing comes before killing, because a killed tween can no longer be brought to its end
    // values.
    if (complete && running.IsPlaying()) running.Complete();
    running.Kill();
    Engine::Tween shake = std::exchange(tweener, {});
    if (complete && shake.IsPlaying()) shake.Complete();
    shake.Kill();
    // Earlier runs and the per-object tweens of Init and FadeSkeleton.
    if (Engine::World::HasCurrent()) Engine::Tw::KillTweensOf(this, complete);
}

void ActionController::InvokeCallBack() {
    if (!CallBackEvent.IsSet()) return;
    // Nodes that take no time call each other directly, each call deeper on the stack, and a ring
    // of such nodes would never return. At the limit the callback goes to a scheduled routine
    // instead, so the stack unwinds and the chain goes on from there.
    if (inlineCallbacks_ >= kMaxInlineCallbacks) {
        TaskUtil::Schedule(this, [this] { InvokeCallBack(); }, 0.0f);
        return;
    }
    // The destructor lowers the count on the way out and touches only the static counter, not this
    // node, which the callback may have destroyed.
    struct Depth {
        Depth() { ++inlineCallbacks_; }
        ~Depth() { --inlineCallbacks_; }
    } depth;
    CallBackEvent.Invoke();
}

void ActionController::After(float seconds, Callback step) {
    // A zero, negative or NaN delay runs the step inside this call, before the caller's next line,
    // so a chain without delays moves on within the same frame.
    if (seconds > 0.0f) {
        TaskUtil::Schedule(this, std::move(step), seconds);
    } else {
        step();
    }
}

void ActionController::CallBackAfter(float seconds) {
    After(seconds, [this] { InvokeCallBack(); });
}

Engine::Ease ActionController::CurrentEase() const { return Engine::EaseFromNumber(static_cast<int>(easeType)); }

Engine::Sequence ActionController::NewSequence() {
    Engine::Sequence made = Engine::Tw::NewSequence();
    // The group lets OnActionKillAll end the sequence with the level's other tweens; the target
    // lets Halt find it even when sequence no longer refers to it.
    made.SetGroup(Engine::TweenGroup::Level).SetTarget(this);
    return made;
}

void ActionController::FinishWith(Engine::Sequence finished) {
    // hasStopped is read when the sequence ends, not when it is built: Halt sets it before
    // completing, so a forced completion moves the objects without calling back.
    finished.OnComplete([this, finished] {
        // A later run may have replaced the reference; that one is not ours to clear.
        if (sequence.core() == finished.core()) sequence = {};
        if (!hasStopped) InvokeCallBack();
    });
}

// --- Tweens over goTarget ----------------------------------------------------

void ActionController::HandleGoTargetActions() {
    Engine::Sequence made = NewSequence();
    if (timeDelay > 0.0f) made.AppendInterval(timeDelay);
    bool first = true;
    for (const auto& target : goTarget) {
        if (!target) continue;
        Engine::Tween tween = TargetTween(*target);
        tween.SetEase(CurrentEase());
        // The first tween follows the delay and the others start with it. With timeDelay 0.5,
        // timeAction 1 and three objects, all move from 0.5 to 1.5 seconds, and the single
        // callback comes at 1.5.
        if (first) {
            made.Append(tween);
        } else {
            made.Join(tween);  // every object moves together with the first
        }
        first = false;
    }
    FinishWith(made);
    sequence = made;
}

Engine::Tween ActionController::TargetTween(Engine::GameObject& target) const {
    Engine::Transform& t = target.transform();
    switch (actionType) {
        case ActionType::Scale: return Engine::Tw::Scale(t, valueVectorTo, timeAction);
        case ActionType::Rotation: return Engine::Tw::Rotate(t, valueVectorTo, timeAction);
        case ActionType::Jump: return Engine::Tw::JumpLocal(t, valueVectorTo, jumpPower, numJump, timeAction);
        // The offset is from where the object stands now, not when the move starts.
        case ActionType::MoveBy: return Engine::Tw::MoveLocal(t, t.localPosition() + valueVectorTo, timeAction);
        // HandleGoTargetActions is called for five types, so what reaches this branch is Move,
        // with valueVectorTo as the local end position.
        default: return Engine::Tw::MoveLocal(t, valueVectorTo, timeAction);
    }
}

void ActionController::OnActionActive() {
    for (const auto& target : goTarget) {
        if (target) target->SetActive(valueBoolTo);
    }
    // The switch is instant; timeAction only holds back the callback, which comes even when no
    // target is live.
    CallBackAfter(timeAction);
}

void ActionController::OnActionChangeOrderLayer() {
    for (const auto& target : goTarget) {
        if (!target) continue;
        // An object with a SortingGroup has only the group's order changed; its own sprite is used
        // when there is no group.
        if (auto* group = target->GetComponent<Engine::SortingGroup>()) {
            group->sortingOrder = valueIntTo;
        } else if (auto* sprite = target->GetComponent<Engine::SpriteRenderer>()) {
            sprite->sortingOrder = valueIntTo;
        }
    }
    InvokeCallBack();
}

// One sequence per object means one callback per object: three live targets call CallBackEvent
// three times, and none gives no callback. The sequences are not kept in sequence, so Halt reaches
// them by their target.
void ActionController::OnActionInit() {
    for (const auto& target : goTarget) {
        if (!target) continue;
        Engine::Transform& t = target->transform();
        // Each object calls back when its move ends; its turn and scale last as long.
        Engine::Sequence made = NewSequence();
        made.Append(Engine::Tw::MoveLocal(t, valueVectorTo, timeAction).SetEase(Engine::Ease::Linear));
        made.Join(Engine::Tw::Rotate(t, valueVectorTo3, timeAction));
        made.Join(Engine::Tw::Scale(t, valueVectorTo2, timeAction));
        made.OnComplete([this] {
            if (!hasStopped) InvokeCallBack();
        });
    }
}

void ActionController::OnActionKillAll() {
    // The level's tweens only, as the level's own kill-all: the interface's keep playing.
    Engine::Tw::KillAll(Engine::TweenGroup::Level);
    // Started after the kill and as a routine, so this wait is not among the tweens just ended.
    CallBackAfter(timeAction);
}

// --- Fades, camera and screen ------------------------------------------------

void ActionController::OnActionFade() {
    Engine::Sequence made = NewSequence();
    if (timeDelay > 0.0f) made.AppendInterval(timeDelay);
    bool first = true;
    for (const auto& weak : LstSprite) {
        Engine::SpriteRenderer* sprite = weak.Get();
        if (!sprite) continue;
        Engine::Tween fade = Engine::Tw::FadeAlpha([sprite] { return sprite->color; },
                                                   [sprite](Engine::Color c) { sprite->color = c; }, valueFloatTo,
                                                   timeAction, sprite);
        fade.SetEase(CurrentEase());
        if (first) {
            made.Append(fade);
        } else {
            made.Join(fade);
        }
        first = false;
    }
    FinishWith(made);
    sequence = made;
}

void ActionController::OnActionFadeSkeleton() {
    Engine::SkeletonAnimation* skeleton = AnimatedSkeleton();
    if (!skeleton) return;  // nothing to fade, and so no callback
    Engine::Sequence made = NewSequence();
    made.Append(Engine::Tw::FadeSkeleton(*skeleton, valueFloatTo, timeAction).SetEase(CurrentEase()));
    made.OnComplete([this] {
        if (!hasStopped) InvokeCallBack();
    });
}

void ActionController::OnActionFadeScene() {
    // The cover is the lobby's fade panel, lent to the level through its links.
    if (const LevelController* level = gameObject().GetComponentInParent<LevelController>()) {
        level->links.FadeInPanel(1.0f);
    }
    // Both times count from now and do not wait for each other: with timeAction 0.2 the callback
    // comes 0.3 seconds before the cover begins to fade out.
    After(kFadeSceneHold, [this] { InvokeOnfadeOut(); });
    CallBackAfter(timeAction);
}

void ActionController::InvokeOnfadeOut() {
    // Looks the level up again instead of holding a pointer to it across the wait.
    if (const LevelController* level = gameObject().GetComponentInParent<LevelController>()) {
        level->links.FadeOutPanel();
    }
}

void ActionController::OnActionShake() {
    if (goCamera) {
        // Kept in tweener because this tween, unlike the sequences, is not given the node as its
        // target; Halt can stop it only through this handle.
        tweener = Engine::Tw::Shake(goCamera->transform(), timeDuration, valueVectorTo, vibrato,
                                    static_cast<float>(randomness));
        tweener.SetLoops(countLoop, loopType).SetEase(CurrentEase()).SetGroup(Engine::TweenGroup::Level);
    }
    // The callback follows timeAction, not the shake's own length, and comes without a camera too.
    After(timeAction, [this] { OnCompletedShake(); });
}

void ActionController::OnCompletedShake() {
    // A counted shake is cut off here: five loops of 0.2 seconds with timeAction 0.6 end at 0.6
    // instead of 1. With countLoop zero or less the shake is left to run on past the callback.
    if (countLoop > 0) {
        Engine::Tween shake = std::exchange(tweener, {});
        shake.Complete();  // back where the camera stood
        shake.Kill();
    }
    InvokeCallBack();
}

// --- Skeleton animation ------------------------------------------------------

Engine::SkeletonAnimation* ActionController::AnimatedSkeleton() const {
    // A missing reference and a skeleton that is not valid both give null, so callers need one
    // test.
    Engine::SkeletonAnimation* skeleton = animationGO.Get();
    return (skeleton && skeleton->valid()) ? skeleton : nullptr;
}

float ActionController::AnimSeconds() const {
    Engine::SkeletonAnimation* skeleton = AnimatedSkeleton();
    float length = skeleton ? skeleton->AnimationDuration(nameAnim) : 0.0f;
    // Written as a negated comparison so that NaN is caught along with zero and negative speeds.
    // For a usable speed, a 3 second animation at speed 2 gives 1.5 seconds.
    if (!(timeScaleAnim > 0.0f) || !std::isfinite(timeScaleAnim)) {
        // A stopped animation never ends: call back after the action's own time instead of never.
        std::fprintf(stderr, "ActionController \"%s\": timeScaleAnim %g is not a speed; waiting timeAction %g s\n",
                     gameObject().name().c_str(), static_cast<double>(timeScaleAnim), static_cast<double>(timeAction));
        return timeAction;
    }
    return length / timeScaleAnim;
}

void ActionController::SetupAnim(bool isLoop) {
    Engine::SkeletonAnimation* skeleton = AnimatedSkeleton();
    if (!skeleton) return;
    // The speed belongs to the whole skeleton, so it applies to both tracks.
    skeleton->timeScale = timeScaleAnim;
    Engine::AnimationState& state = skeleton->AnimationState();
    // Unknown names are reported by the state and leave the track as it was.
    Engine::TrackEntry* entry = state.SetAnimation(0, nameAnim, isLoop);
    if (entry && isSetMixForAnim) entry->mixDuration = valueAnimMix;
    // Done even when this node has no second animation, so that one left on track 1 by an earlier
    // node fades out instead of playing over the new one.
    state.SetEmptyAnimation(1, kTrack1MixOut);
    if (HaveAnimTrack1) state.SetAnimation(1, nameAnimTrack1, isLoop);
}

void ActionController::SetupTimeScaleForAnim() {
    if (Engine::SkeletonAnimation* skeleton = AnimatedSkeleton()) skeleton->timeScale = timeScaleAnim;
}

void ActionController::OnActionAnim() {
    if (!AnimatedSkeleton()) {
        CallBackAfter(timeAction);
        return;
    }
    switch (animType) {
        case AnimType::End:
            SetupAnim(false);
            // An animation played once sets its own time and timeAction is not used, unless the
            // speed is unusable; a looped one has no end, so there timeAction decides.
            CallBackAfter(AnimSeconds());
            return;
        case AnimType::Loop:
            SetupAnim(true);
            CallBackAfter(timeAction);
            return;
    }
    CallBackAfter(timeAction);  // an unknown kind plays nothing but keeps the chain going
}

void ActionController::OnActionMoveCombo() {
    Engine::SkeletonAnimation* skeleton = AnimatedSkeleton();
    if (!skeleton) {
        CallBackAfter(timeDelay);
        return;
    }
    Engine::Sequence made = NewSequence();
    if (timeDelay > 0.0f) made.AppendInterval(timeDelay);
    const bool known = animType == AnimType::Loop || animType == AnimType::End;
    if (known) {
        const bool loop = animType == AnimType::Loop;
        // Runs inside the sequence, so the animation starts after the delay, together with the
        // move.
        made.AppendCallback([this, loop] { SetupAnim(loop); });
        // AnimSeconds reads this node's fields, not the skeleton's present speed, so it can be
        // asked before SetupAnim has run.
        const float seconds = loop ? timeAction : AnimSeconds();
        Engine::Transform& t = skeleton->transform();
        made.Append(Engine::Tw::MoveLocal(t, valueVectorTo, seconds).SetEase(CurrentEase()));
        // A zero vector stands for no scaling, so this action cannot shrink an object to nothing.
        if (!(valueVectorTo2 == Engine::Vec3{})) {
            made.Join(Engine::Tw::Scale(t, valueVectorTo2, seconds).SetEase(CurrentEase()));
        }
    }
    FinishWith(made);
    sequence = made;
}

void ActionController::OnActionTimeScaleAnim() {
    if (!AnimatedSkeleton()) {
        CallBackAfter(timeAction);
        return;
    }
    Engine::Sequence made = NewSequence();
    if (timeDelay > 0.0f) made.AppendInterval(timeDelay);
    made.AppendCallback([this] { SetupTimeScaleForAnim(); });
    // The sequence stays open for timeAction after the change of speed, which delays the callback;
    // the new speed is not put back afterwards.
    if (timeAction > 0.0f) made.AppendInterval(timeAction);
    FinishWith(made);
    sequence = made;
}

// --- Sound and haptics -------------------------------------------------------

void ActionController::OnActionSoundIfExist() {
    // Without a clip name nothing is started and there is no callback, so a chain ends at this
    // node.
    if (audioClip.empty()) return;
    Engine::Sequence made = NewSequence();
    if (timeDelay > 0.0f) made.AppendInterval(timeDelay);
    made.AppendCallback([this] {
        if (SoundController::instance) SoundController::instance->PlaySfxFromList(audioClip, valueFloatTo);
    });
    // Cuts off a longer clip: with timeDelay 0.5 and timeAction 2 it starts at 0.5 and is stopped
    // at 2.5, when the callback follows.
    if (timeAction > 0.0f) made.AppendInterval(timeAction);
    made.AppendCallback([this] { StopSound(); });
    FinishWith(made);
    sequence = made;
}

void ActionController::OnActionSoundRepeat() {
    if (audioClip.empty()) return;
    Engine::Sequence made = NewSequence();
    if (timeDelay > 0.0f) made.AppendInterval(timeDelay);
    made.AppendCallback([this] { StartSoundRepetition(); });
    if (timeAction > 0.0f) made.AppendInterval(timeAction);
    made.OnComplete([this, made] {
        if (sequence.core() == made.core()) sequence = {};
        if (hasStopped) return;
        // Only counted repeats are ended here; endless ones play on past the callback until the
        // node's routines are stopped. The callback comes last because StopAllRoutines would drop
        // steps it had scheduled on this node.
        if (countLoop > 0) {
            StopSound();
            StopAllRoutines();  // the repetition and every other delayed step of the node
        }
        InvokeCallBack();
    });
    sequence = made;
}

void ActionController::StartSoundRepetition() {
    // With -1 the clip repeats at its own length. A positive count is spread over timeAction: 4
    // plays in 2 seconds start at 0, 0.5, 1 and 1.5. Zero and other negative counts play nothing.
    if (countLoop == -1) {
        const float length = SoundController::instance ? SoundController::instance->ClipLength(audioClip) : 0.0f;
        StartRoutine(RepeatSound(true, 0, length));
    } else if (countLoop > 0) {
        StartRoutine(RepeatSound(false, countLoop, timeAction / static_cast<float>(countLoop)));
    }
}

// `count` plays `interval` apart, or endless plays one clip length apart. A
// repeat without a positive interval plays once: it would otherwise fire
// every frame.
Engine::Routine ActionController::RepeatSound(bool endless, int count, float interval) {
    for (int played = 0; endless || played < count; ++played) {
        if (endless) {
            PlaySoundLoop();
        } else {
            PlaySoundCount();
        }
        // Leaves right after the last counted play, without a final wait.
        if (!(interval > 0.0f) || (!endless && played + 1 >= count)) break;
        co_await Engine::Wait{interval};
    }
}

void ActionController::PlaySoundLoop() {
    if (SoundController::instance) SoundController::instance->PlaySfxIfExist(audioClip, valueFloatTo);
}

void ActionController::PlaySoundCount() {
    if (SoundController::instance) SoundController::instance->PlayRandomSfx(audioClip, valueFloatTo);
}

void ActionController::StopSound() {
    if (SoundController::instance) SoundController::instance->StopSFX(audioClip);
}

void ActionController::OnActionVibrator() {
    // With vibration turned off the node still waits timeAction and calls back, so level timing
    // does not depend on the player's setting.
    if (GameData::VibrateEnable()) Vibration::Vibrate(kVibrateMilliseconds);
    CallBackAfter(timeAction);
}

// --- Bus and results ---------------------------------------------------------

void ActionController::OnActionForceHidePieces() {
    // No answer from the listeners is awaited; timeAction alone decides when the chain goes on.
    Signals::Get<ForceHidePiecesEvent>().Dispatch();
    CallBackAfter(timeAction);
}

void ActionController::OnActionShowPopup() {
    // These nodes only time their callback: the results popup is opened by
    // the gameplay flow, never by a level's script.
    CallBackAfter(timeAction);
}

}  // namespace Halvex::Plink
