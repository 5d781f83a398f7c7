#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "game/audio/SoundController.h"
#include "game/core/Callback.h"
#include "game/level/ActionCallbackList.h"
#include "game/level/ActionType.h"

namespace Halvex::Plink {

// One step of a scripted level scene, placed by level designers: play an
// animation, move or fade objects, shake the camera, play a sound... Each
// node does the one action of its `actionType` and, when that is over,
// invokes `CallBackEvent` (usually the next node's OnAction). Chains start
// from a callback list such as the level's EventInit; no game code calls
// OnAction directly.
//
// Everything a node starts is its own: delayed steps are its routines and
// its tweens are in TweenGroup::Level with the node as target, so stopping
// or destroying the node ends them, and a stopped node never calls back.
// Times are seconds of game time.
class ActionController final : public Engine::Component {
public:
    // --- Editor fields -----------------------------------------------------
    ActionType actionType = ActionType::Anim;
    ActionType newActionType = ActionType::None;  // kept for the editor; not read
    float timeDelay = 0.0f;   // before the action starts
    float timeAction = 0.0f;  // the action's length, or the wait until the callback
    float valueFloatTo = 0.0f;  // alpha of fades; volume of sounds
    bool valueBoolTo = false;   // Active
    std::int32_t valueIntTo = 0;  // ChangeOrderLayer: the drawing order
    // Target position, offset, scale, Euler rotation (degrees) or shake strength.
    Engine::Vec3 valueVectorTo{};
    Engine::Vec3 valueVectorTo2{};  // target scale of Init and MoveCombo
    Engine::Vec3 valueVectorTo3{};  // target rotation of Init
    AnimType animType = AnimType::Loop;
    Engine::Weak<Engine::SkeletonAnimation> animationGO;
    std::string nameAnim;  // for track 0
    bool HaveAnimTrack1 = false;
    std::string nameAnimTrack1;
    std::string nameSkin;  // kept for the editor; not read
    bool isSetMixForAnim = false;  // valueAnimMix is the crossfade into nameAnim
    float valueAnimMix = 0.2f;
    float timeScaleAnim = 1.0f;  // animation speed; the editor offers 0 to 10
    float jumpPower = 0.0f;      // world units
    std::int32_t numJump = 0;
    std::vector<Engine::Weak<Engine::GameObject>> goTarget;
    // Stored by number; numbers outside the list read as the default ease.
    Engine::Ease easeType = Engine::Ease::Linear;
    std::vector<Engine::Weak<Engine::SpriteRenderer>> LstSprite;
    float timeDuration = 0.0f;  // Shake: one shake's length
    std::int32_t countLoop = 1;  // Shake loops; SoundRepeat plays (−1 = endless)
    Engine::LoopType loopType = Engine::LoopType::Restart;
    std::int32_t vibrato = 50;    // Shake: offsets per second, editor range 0 to 50
    std::int32_t randomness = 0;  // Shake: degrees, editor range 0 to 90
    Engine::Weak<Engine::GameObject> goCamera;
    ActionCallbackList CallBackEvent;
    Engine::Weak<ActionController> targetAction;  // kept for the editor; not read
    SoundController::Clip audioClip;  // empty: no clip

    // --- Run-time state ----------------------------------------------------
    Engine::Tween tweener;      // the running shake
    Engine::Sequence sequence;  // the running sequence
    bool hasStopped = false;    // OnAction does nothing until ResetAction

    void Start() override;
    void OnDestroy() override;
    std::unique_ptr<Engine::Component> Clone() const override;

    // Runs this node's action; each call starts it anew.
    void OnAction();
    // Ends everything the node started (tweens jump to their ends) without a
    // callback, and makes OnAction do nothing until ResetAction. A destroyed
    // node ends its tweens where they are instead.
    void StopAction();
    void ResetAction() { hasStopped = false; }
    void InvokeCallBack();

    void PlaySoundLoop();
    void PlaySoundCount();
    void StopSound();
    void OnCompletedShake();
    void InvokeOnfadeOut();
    void SetupAnim(bool isLoop);
    void SetupTimeScaleForAnim();

    // Callbacks called at once nest; past this depth the next one waits a
    // frame, so a loop of instant nodes cannot overflow the stack.
    static constexpr int kMaxInlineCallbacks = 32;

private:
    // StopAction, with the tweens jumping to their ends or left where they are.
    void Halt(bool complete);
    // Runs `step` after `seconds` as a delayed call of this node, or at once
    // for no delay.
    void After(float seconds, Callback step);
    void CallBackAfter(float seconds);

    Engine::Ease CurrentEase() const;
    // A sequence of this node: group Level, dies with the node.
    Engine::Sequence NewSequence();
    // Calls back and lets go of the sequence when `finished` ends.
    void FinishWith(Engine::Sequence finished);

    void HandleGoTargetActions();
    Engine::Tween TargetTween(Engine::GameObject& target) const;
    void OnActionActive();
    void OnActionFade();
    void OnActionFadeScene();
    void OnActionShake();
    void OnActionChangeOrderLayer();
    void OnActionFadeSkeleton();
    void OnActionKillAll();
    void OnActionInit();
    void OnActionAnim();
    void OnActionMoveCombo();
    void OnActionSoundIfExist();
    void OnActionSoundRepeat();
    void OnActionTimeScaleAnim();
    void OnActionForceHidePieces();
    void OnActionVibrator();
    void OnActionShowPopup();

    // The animated skeleton, when there is one that loaded.
    Engine::SkeletonAnimation* AnimatedSkeleton() const;
    // Seconds that nameAnim takes at timeScaleAnim.
    float AnimSeconds() const;
    void StartSoundRepetition();
    Engine::Routine RepeatSound(bool endless, int count, float interval);

    static int inlineCallbacks_;  // callbacks on the stack right now (main thread)
};

}  // namespace Halvex::Plink
