/*
 * Runs one cat out along its drawn line to the kitten and back to its house. SetPoins needs the
 * kitten, house and spline set beforehand, as it trims, filters and reverses the line with them.
 * StartMoving sets isMoving after a delay, Update advances progress along the spline, and each leg
 * ends in a tween: OnMeetKitten and PickupKitten turn the cat round, MovedToStartPoint finishes.
 * isMoving is the shared gate: while it is false, Update, the trigger handlers and the three
 * stopping methods do nothing.
 */
#include "game/level/ItemCat.h"

#include <cmath>
#include <string>


#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Trace.h"
#include "engine/tween/Tw.h"
#include "game/audio/SoundController.h"
#include "game/core/ColorData.h"
#include "game/core/Const.h"
#include "game/core/TaskUtil.h"
#include "game/data/GameConfigManager.h"
#include "game/level/BarrierController.h"
#include "game/level/BezierSpline.h"
#include "game/level/ChaseController.h"
#include "game/level/CoinController.h"
#include "game/level/FailTrigger.h"
#include "game/level/ItemKitten.h"
#include "game/level/LevelController.h"
#include "game/level/Line.h"

namespace Halvex::Plink {

using Engine::Vec3;

namespace {

double Now() { return Engine::World::Current().time().time; }

SoundController* Sound() { return SoundController::instance.Get(); }

}  // namespace

// A skin passed in `worn` wins, then the skeleton's own initial skin, then the colour's name. A
// type outside the three gives an empty name.
std::string ItemCat::SkinNameFor(CatType type, const Engine::SkeletonAnimation& skeleton, std::string_view worn) {
    if (!worn.empty()) return std::string(worn);
    if (!skeleton.initialSkinName.empty()) return skeleton.initialSkinName;
    switch (type) {
        case CatType::Orange: return "orange";
        case CatType::Green: return "green";
        case CatType::Purple: return "purple";
    }
    return {};
}

void ItemCat::SetState(CatState state) {
    if (state == currentState) return;
    currentState = state;
    Engine::Trace::Record(Engine::Trace::kState,
                          {{"cat", gameObject().name()}, {"catType", static_cast<int>(catType)}, {"state", ToString(state)}});
}

float ItemCat::MinDistanceForMoving() {
    if (GameConfigManager::Instance) return GameConfigManager::Instance->GameConfig().MinDistanceForMoving;
    return MinDistanceForMovingDefault;
}

Engine::Color ItemCat::CurrentColor() const {
    const auto& colors = Halvex::Core::ColorData::ListColors();
    const size_t index = static_cast<size_t>(catType);
    return index < colors.size() ? colors[index] : Engine::Color::White();
}

// --- Set-up ----------------------------------------------------------------------

void ItemCat::Init(LevelController* _levelController) {
    levelController = _levelController;
    InitSkin();
    SetState(CatState::Idle);
    isMoving = false;
    isShowAnimFail = false;
    levelController = _levelController;
    const Vec3 scale = transform().localScale();
    // z stays as authored: a zero z scale would make the cat's transform non-invertible.
    currentLocal = {std::abs(scale.x), scale.y, scale.z};
}

// Init sets levelController before this call, since the worn skin is looked up through it; without
// a level the skeleton's or the colour's skin is used.
void ItemCat::InitSkin() {
    animationGO = gameObject().GetComponent<Engine::SkeletonAnimation>();
    if (Engine::SkeletonAnimation* skeleton = animationGO.Get()) {
        skeleton->Initialize(false);
        const std::string worn = levelController ? levelController->links.CatSkinName(catType) : std::string();
        skeleton->Skeleton().SetSkin(SkinNameFor(catType, *skeleton, worn));
        skeleton->Skeleton().SetSlotsToSetupPose();
        skeleton->Apply();
    }
    PlayAnimIdle();
}

void ItemCat::SetTargetHousePos(Vec3 position) {
    // Half a unit above the given point, at the cat's own depth: a house at y 2 gives 2.5.
    targetHousePos = {position.x, position.y + 0.5f, transform().position().z};
}

void ItemCat::SetTargetKitten(ItemKitten* kitten) {
    itemKitten = kitten;
    SetState(CatState::WaitMove);
    if (kitten) targetKittenPos = kitten->transform().position();
}

void ItemCat::SetSpline(BezierSpline* line) { spline = line; }

void ItemCat::SetPoins(std::vector<Vec3> list) {
    // The finger ends somewhere on the kitten: what lies within reach of it
    // is covered by the pickup tween. The first point always stays.
    while (list.size() > 1 && Vec3::Distance(list.back(), targetKittenPos) < targetDistanceEpsilon) list.pop_back();
    originalLinePoints = std::move(list);
    SimplifyPoints(false);
    if (spline) spline->SetPoints(simplifiedLinePoints);
    // A line A, B, C becomes C, B, A, house. The house belongs to the way back alone, so
    // SimplifyPoints is called with false above.
    reversePoints.assign(simplifiedLinePoints.rbegin(), simplifiedLinePoints.rend());
    reversePoints.push_back(targetHousePos);
}

void ItemCat::SimplifyPoints(bool addHousePositionToLast) {
    simplifiedLinePoints.clear();
    const float minDistance = MinDistanceForMoving();
    if (!originalLinePoints.empty()) {
        simplifiedLinePoints.push_back(originalLinePoints.front());
        // Distance is measured from the last point kept, not from the one before: with a minimum
        // of 0.2, points at x 0, 0.1, 0.25 and 0.3 leave 0 and 0.25. The final point can thus be
        // dropped, and depth is ignored.
        for (size_t i = 1; i < originalLinePoints.size(); ++i) {
            const Vec3 p = originalLinePoints[i];
            if (Engine::Vec2::Distance(p.xy(), simplifiedLinePoints.back().xy()) >= minDistance) {
                simplifiedLinePoints.push_back(p);
            }
        }
    }
    if (addHousePositionToLast) simplifiedLinePoints.push_back(targetHousePos);
}

// --- Running ---------------------------------------------------------------------

void ItemCat::StartMoving() {
    // The cat neither advances nor reacts to triggers until the delay is over, as isMoving is set
    // only then.
    TaskUtil::Schedule(
        this,
        [this] {
            isMoving = true;
            if (boxCollider2d) boxCollider2d->SetEnabled(false);
            PlayAnimRun();
            SetState(CatState::Moving);
            if (SoundController* sound = Sound()) sound->PlaySfxFootStep();
            timeFlipCat = Now();
        },
        startDelay);
}

void ItemCat::Update() {
    if (!isMoving || !spline) return;
    const float dt = Engine::World::Current().time().deltaTime;
    // `duration` covers one whole leg: with 2 s and a frame of 0.02 s, progress grows by 0.01.
    progress += dt / duration;
    if (progress > 1.0f) {
        progress = 1.0f;
        timeFlipCat = Now();
        // The count is 0 at the kitten and 1 at the house. Past the end the cat isn't placed on
        // the last point; the tween started by either call covers what is left.
        if (numOfMove++ == 0) {
            OnMeetKitten();
        } else {
            MovedToStartPoint();
        }
        return;
    }
    const Vec3 point = spline->GetPoint(progress);
    const Vec3 next = spline->GetPoint(progress + dt / duration);
    transform().SetLocalPosition(point);
    // On the way out the cat turns only when it moves more than a step per
    // frame; on the way back always (both at most every 0.2 s).
    if (numOfMove != 0 || Vec3::Distance(transform().localPosition(), next) > targetDistanceEpsilon) {
        SetLocalScaleForMove(next);
    }
}

void ItemCat::SetLocalScaleForMove(Vec3 value) {
    const double now = Now();
    if (now - timeFlipCat < timeBetweenFlips) return;
    // Init stores the x scale without its sign, so negating it mirrors the cat for a move to the
    // left and the stored scale undoes that.
    if (value.x < transform().localPosition().x) {
        transform().SetLocalScale({-currentLocal.x, currentLocal.y, currentLocal.z});
    } else {
        transform().SetLocalScale(currentLocal);
    }
    // Restarts even when the facing did not change, so a turn needed right after such a call has
    // to wait.
    timeFlipCat = now;
}

// Clearing isMoving holds Update back through the tween and the pickup, while progress stays at 1.
// The kitten's position is then shifted by the pickup offset: a positive x scale subtracts its x,
// any other adds it.
void ItemCat::OnMeetKitten() {
    isMoving = false;
    SetPointsMovingBack();
    // Beside the kitten, on the side the cat came from.
    targetKittenPos.x += transform().localScale().x > 0.0f ? -Const::PickupKittenPosition.x
                                                           : Const::PickupKittenPosition.x;
    targetKittenPos.y += Const::PickupKittenPosition.y;
    targetKittenPos.z = transform().position().z;
    if (itemKitten) itemKitten->OnBeforePickup();
    // The cat may be destroyed before the tween ends, hence the weak reference.
    Engine::Tw::Move(transform(), targetKittenPos, pickupTweenSeconds)
        .SetGroup(Engine::TweenGroup::Level)
        .OnComplete([self = Engine::Weak<ItemCat>(this)] {
            if (self) self->PickupKitten();
        });
}

void ItemCat::SetPointsMovingBack() {
    if (spline) spline->SetPoints(reversePoints);
}

void ItemCat::PickupKitten() {
    StopFootSteps();
    PlayAnimPickupKitten();
    if (itemKitten) itemKitten->OnPickup();
    TaskUtil::Schedule(
        this,
        [this] {
            PlayAnimRunWithKitten();
            if (itemKitten) itemKitten->PlayAnimRun();
            // Must go back to 0 before the next Update: left at 1, the next frame would count as
            // arrival at the house and skip the run back.
            progress = 0.0f;
            isMoving = true;
            if (SoundController* sound = Sound()) sound->PlaySfxFootStep();
        },
        Const::TimeOfAnimPickup);
}

void ItemCat::MovedToStartPoint() {
    isMoving = false;
    // Set before the call below, so the level already sees this cat as passed.
    SetState(CatState::Pass);
    if (levelController) levelController->OnItemCatMoveCompleted();
    Engine::Tw::Move(transform(), targetHousePos, homeTweenSeconds).SetGroup(Engine::TweenGroup::Level);
    StopFootSteps();
    if (SoundController* sound = Sound()) sound->PlaySfxIfExist(sound->ComeHome, 1.0f);
}

// --- Contacts and endings ----------------------------------------------------------

void ItemCat::OnTriggerEnter2D(Engine::Collider2D* other) {
    // A cat waiting for its delay, picking up or already stopped sets off nothing itself.
    if (!isMoving || !other) return;
    Engine::GameObject& object = other->gameObject();
    if (object.CompareTag(Const::TagCat)) {
        ItemCat* otherCat = object.GetComponent<ItemCat>();
        if (levelController) {
            const Vec3 mine = transform().position();
            const Vec3 theirs = object.transform().position();
            // The effect goes halfway between the two: cats at x 1 and 3 give 2.
            levelController->SetPositionOfFxFailAnimGO((mine + theirs) * 0.5f);
        }
        // Both cats are stopped here. If the other's own handler then runs for the same contact,
        // isMoving is false and it returns, so the fight is reported once.
        OnTriggerOtherCat();
        if (otherCat) otherCat->OnTriggerOtherCat();
        if (SoundController* sound = Sound()) sound->PlayFightClound();
        if (levelController) levelController->OnBeforeLose(1);
    } else if (object.CompareTag(Const::TagKitten)) {
        // Kittens of any colour, carried or not, are passed by.
    } else if (object.CompareTag(Const::TagFail)) {
        isShowAnimFail = true;
        const FailTrigger* trigger = object.GetComponent<FailTrigger>();
        if (trigger && trigger->enableGoFxFail && levelController) {
            levelController->SetPositionOfFxFailAnimGO(transform().position());
        }
        StopMovingAndAttack();
        if (levelController) levelController->OnBeforeLose(2);
        if (SoundController* sound = Sound()) sound->PlayFailColider();
    } else if (object.CompareTag(Const::TagBarrierUnlock)) {
        // The switch is a child of its barrier.
        Engine::Transform* parent = object.transform().parent();
        if (BarrierController* barrier = parent ? parent->gameObject().GetComponent<BarrierController>() : nullptr) {
            barrier->CallActionOnTrigger();
        }
    } else if (object.CompareTag(Const::TagChase)) {
        if (ChaseController* chaser = object.GetComponent<ChaseController>()) chaser->StartChasing(&gameObject());
    } else if (object.CompareTag(Const::TagCoin)) {
        if (CoinController* coin = object.GetComponent<CoinController>()) coin->CollectCoint();
    }
}

void ItemCat::OnTriggerStay2D(Engine::Collider2D* other) {
    // A cat that was standing in a chase zone when the cats set off is chased too.
    if (!isMoving || !other || !other->gameObject().CompareTag(Const::TagChase)) return;
    if (ChaseController* chaser = other->gameObject().GetComponent<ChaseController>()) chaser->StartChasing(&gameObject());
}

// Plays no animation of its own: the cat's whole object is switched off once timeVanishAfterFight
// has passed.
void ItemCat::OnTriggerOtherCat() {
    if (!isMoving) return;
    SetState(CatState::Fail);
    isMoving = false;
    StopFootSteps();
    TaskUtil::Schedule(this, [this] { gameObject().SetActive(false); }, timeVanishAfterFight);
}

void ItemCat::StopMovingAndAttack() {
    // Guards against a second ending: a cat that has failed or come home keeps its state and
    // animation.
    if (!isMoving) return;
    SetState(CatState::Fail);
    isMoving = false;
    StopFootSteps();
    PlayAnimFailAttack();
}

// Differs from StopMovingAndAttack in its looping lose animation, which is left out once a fail
// trigger has set isShowAnimFail.
void ItemCat::StopMoving() {
    if (!isMoving) return;
    SetState(CatState::Fail);
    isMoving = false;
    StopFootSteps();
    if (!isShowAnimFail) PlayAnimLose();
}

void ItemCat::ClearLine() {
    if (currentLine) currentLine->Clear();
    // One random index goes to cat and kitten alike, instead of each drawing its own.
    const int i = Engine::World::Current().random().Range(0, static_cast<int>(Const::StringWins.size()));
    PlayAnimWin(i);
    if (itemKitten) itemKitten->PlayAnimWin(i);
}

void ItemCat::StopFootSteps() {
    if (SoundController* sound = Sound()) sound->StopSFX(sound->FootStepSfx);
}

// --- Animations --------------------------------------------------------------------

void ItemCat::SetAnimation(std::string_view name, bool loop) {
    if (animationGO) animationGO->AnimationState().SetAnimation(0, std::string(name), loop);
}

// The index chosen for the pose also picks the trigger box, so reordering the idle names means
// reordering the box sizes and offsets too.
void ItemCat::PlayAnimIdle() {
    const int i = Engine::World::Current().random().Range(0, static_cast<int>(Const::StringMomIdles.size()));
    CreateBoxCollider2d(i);
    SetAnimation(Const::StringMomIdles[static_cast<size_t>(i)], true);
}

void ItemCat::CreateBoxCollider2d(int rIndex) {
    if (rIndex < 0 || static_cast<size_t>(rIndex) >= Const::StartBoxColliderSize.size()) {
        // A pose without a box entry only drops the reference, so StartMoving then has no box to
        // switch off.
        boxCollider2d.Reset();
        return;
    }
    // An existing box is reused, so going idle again resizes it instead of adding another.
    Engine::BoxCollider2D* box = gameObject().GetComponent<Engine::BoxCollider2D>();
    if (!box) box = gameObject().AddComponent<Engine::BoxCollider2D>();
    box->size = Const::StartBoxColliderSize[static_cast<size_t>(rIndex)];
    box->offset = Const::StartBoxColliderOffset[static_cast<size_t>(rIndex)];
    box->isTrigger = true;
    boxCollider2d = box;
}

void ItemCat::PlayAnimRun() {
    const int i = Engine::World::Current().random().Range(0, static_cast<int>(Const::StringMomRuns.size()));
    SetAnimation(Const::StringMomRuns[static_cast<size_t>(i)], true);
}

void ItemCat::PlayAnimRunWithKitten() {
    const int i = Engine::World::Current().random().Range(0, static_cast<int>(Const::StringMomRunBack.size()));
    SetAnimation(Const::StringMomRunBack[static_cast<size_t>(i)], true);
}

void ItemCat::PlayAnimWin(int animIndex) {
    if (animIndex < 0 || static_cast<size_t>(animIndex) >= Const::StringWins.size()) return;
    SetAnimation(Const::StringWins[static_cast<size_t>(animIndex)], true);
}

void ItemCat::PlayAnimFailAttack() {
    SetAnimation(Const::StringMomFails[0], false);
    const float fallSeconds = animationGO ? animationGO->AnimationDuration(std::string(Const::StringMomFails[0])) : 0.0f;
    TaskUtil::Schedule(this, [this] { SetAnimation(Const::StringMomFails[1], true); }, fallSeconds);
    if (itemKitten) itemKitten->PlayAnimLose();
}

void ItemCat::PlayAnimLose() {
    const int i = Engine::World::Current().random().Range(0, static_cast<int>(Const::StringMomLose.size()));
    SetAnimation(Const::StringMomLose[static_cast<size_t>(i)], true);
    if (itemKitten) itemKitten->PlayAnimLose();
}

// Loops until PlayAnimRunWithKitten takes over after TimeOfAnimPickup.
void ItemCat::PlayAnimPickupKitten() { SetAnimation("gap.meo.con", true); }

}  // namespace Halvex::Plink
