#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "game/level/CatState.h"
#include "game/level/CatType.h"

namespace Engine {
class BoxCollider2D;
class Collider2D;
class SkeletonAnimation;
}  // namespace Engine

namespace Halvex::Plink {

class BezierSpline;
class ItemKitten;
class LevelController;
class Line;

// A mother cat: the piece the player draws from. Once her line is accepted
// she turns the drawn points into a path, runs it to her kitten in a fixed
// time, picks the kitten up, runs back and goes home. On the way her
// contacts decide: another cat or a hazard loses the level, a switch opens
// its barrier, a chase zone sets its chaser off, a coin is taken.
class ItemCat final : public Engine::Component {
public:
    // Minimum distance (world units) between the points kept for running:
    // the game configuration's value, or this one when no configuration
    // manager runs (tests, tools).
    inline static float MinDistanceForMovingDefault = 1.5f;
    static float MinDistanceForMoving();
    // The skeleton skin that a cat (or kitten) of colour `type` shows: the
    // colour's active cat skin. Until the skin catalogue chooses one, the
    // skin the template named, else the colour's plain skin.
    static std::string SkinNameFor(CatType type, const Engine::SkeletonAnimation& skeleton, std::string_view worn = {});

    static constexpr float duration = 2.0f;                // seconds per leg, whatever its length
    static constexpr float targetDistanceEpsilon = 0.1f;   // arrival tolerance at the kitten; turning step
    static constexpr float timeBetweenFlips = 0.2f;        // seconds between facing decisions
    static constexpr float startDelay = 0.25f;             // from StartMoving to running
    static constexpr float timeVanishAfterFight = 0.3f;    // a cat that touched a cat disappears
    static constexpr float homeTweenSeconds = 0.5f;
    static constexpr float pickupTweenSeconds = 0.3f;

    // Editor field.
    CatType catType = CatType::Orange;

    // Run-time state.
    Engine::Weak<Engine::SkeletonAnimation> animationGO;
    Engine::Weak<BezierSpline> spline;  // given by the level
    Engine::Weak<LevelController> levelController;
    bool isMoving = false;
    Engine::Vec3 currentLocal;  // base scale: (|x|, y, z)
    float progress = 0.0f;      // parameter of the current leg, 0 to 1
    bool isShowAnimFail = false;
    Engine::Vec3 targetKittenPos;
    Engine::Vec3 targetHousePos;
    Engine::Weak<Engine::BoxCollider2D> boxCollider2d;  // the touch area
    std::vector<Engine::Vec3> originalLinePoints;
    std::vector<Engine::Vec3> reversePoints;
    std::vector<Engine::Vec3> simplifiedLinePoints;
    int numOfMove = 0;  // 0 on the way out, 1 on the way back
    Engine::Weak<ItemKitten> itemKitten;
    double timeFlipCat = 0.0;  // game time of the last facing decision
    Engine::Weak<Line> currentLine;

    void Init(LevelController* _levelController);
    void InitSkin();
    void SetTargetHousePos(Engine::Vec3 position);
    void SetTargetKitten(ItemKitten* kitten);
    // Takes the accepted line (the level starts a new list for the next one).
    void SetPoins(std::vector<Engine::Vec3> list);
    void SimplifyPoints(bool addHousePositionToLast);
    void StartMoving();
    void StopMoving();
    void StopMovingAndAttack();
    void OnTriggerOtherCat();
    void ClearLine();
    void SetSpline(BezierSpline* line);

    CatState CurrentState() const { return currentState; }
    CatType CurrentCatType() const { return catType; }
    Engine::Color CurrentColor() const;

    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<ItemCat>(); }

private:
    void SetState(CatState state);
    void PlayAnimIdle();
    void CreateBoxCollider2d(int rIndex);
    void PlayAnimRun();
    void PlayAnimRunWithKitten();
    void PlayAnimWin(int animIndex);
    void PlayAnimFailAttack();
    void PlayAnimLose();
    void PlayAnimPickupKitten();
    void OnMeetKitten();
    void PickupKitten();
    void MovedToStartPoint();
    void SetPointsMovingBack();
    void SetLocalScaleForMove(Engine::Vec3 value);
    void StopFootSteps();
    // Track 0 of the cat's skeleton, replacing what plays.
    void SetAnimation(std::string_view name, bool loop);

    CatState currentState = CatState::Idle;
};

}  // namespace Halvex::Plink
