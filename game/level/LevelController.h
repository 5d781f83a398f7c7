#pragma once

#include <mutex>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/input/Touch.h"
#include "game/core/BusSubscriptions.h"
#include "game/level/ActionCallbackList.h"
#include "game/level/FxFailType.h"
#include "game/level/LevelLinks.h"
#include "game/level/LevelState.h"

namespace Engine {
class Camera;
class Collider2D;
class GameObject;
class SkeletonAnimation;
}  // namespace Engine

namespace Halvex::Plink {

class CoinController;
class HintController;
class ItemCat;
class ItemHouse;
class ItemKitten;
class LevelCommonController;
class Line;
class PoolLine;

// The root of every level: turns the finger into one line per cat, refuses
// lines through walls, sets the cats running when each has a line, counts
// them home and ends the attempt as won or lost, with fixed delays before it
// hands over to the gameplay flow controller.
//
// The level root, and the parent of every cat, stand at the world origin,
// unrotated, at unit scale: line points are world points and cats are placed
// by local position.
class LevelController final : public Engine::Component {
public:
    static constexpr float touchDistanceDefault = 0.1f;  // world units between line points
    static constexpr float wallKeepDistance = 0.2f;      // a cut line ends this far from the wall
    static constexpr float timeToHideLevelAfterWin = 2.5f;
    static constexpr float timeToLose = 0.5f;

    // Editor fields.
    float cameraZoomRatio = 1.0f;  // 0.5 to 2: the camera shows base size / ratio
    std::vector<Engine::Weak<ItemCat>> itemCats;
    std::vector<Engine::Weak<ItemKitten>> itemKittens;
    std::vector<Engine::Weak<ItemHouse>> itemHouses;
    bool hasElectricObject = false;
    bool killAllOnEndLevel = false;
    std::vector<Engine::Weak<CoinController>> listCoinsInLevel;
    ActionCallbackList EventInit;  // run once when the level starts

    // What the flow and the lobby lend the level, bound when it is created.
    LevelLinks links;

    // Run-time state.
    Engine::Weak<Engine::SkeletonAnimation> fxFailSkeleton;
    std::vector<Engine::Vec3> linePoints;  // the line being drawn, world, z = 0
    Engine::Vec3 currentPoint;
    Engine::Vec3 mousePoint;
    Engine::Touch touchOne;
    bool isMoving = false;
    int levelId = 0;
    Engine::Weak<Engine::Camera> cam;
    Engine::Weak<ItemCat> _currentItemCat;
    Engine::Weak<Line> currentLine;
    float touchDistance = touchDistanceDefault;
    Engine::Weak<PoolLine> poolLine;
    int catReadyCount = 0;
    int catPassCount = 0;
    Engine::Weak<Line> lineFromWall;
    Engine::Color colorLinefromWall{1.0f, 0.0f, 0.0f, 1.0f};
    std::vector<Engine::Vec3> linePointsFromWall;
    bool isHavelineFromWall = false;  // blocked: the finger went into a wall
    bool isOverlayEnable = false;
    bool triggerFailWithFx = false;
    int pointIndexBeforeCollidingWall = 0;
    Engine::Weak<HintController> hintController;
    Engine::Weak<LevelCommonController> levelCommon;
    int IndexLine = 0;
    int IndexLineWall = 2;
    int coinsCollected = 0;  // coins the cats took in this attempt (the wallet counts them too)
    int lossFailIndex = 0;   // the fail index of the attempt's loss; 0 while not lost

    // The level being played, for the props that need it: the current level
    // of the flow's, through the links of the level that holds `asker`. The
    // level that is being removed may still exist in that frame, so a search
    // of the scene could find the old one. Without a current level (tests,
    // tools), the level that holds `asker`.
    static LevelController* Current(const Engine::GameObject& asker);

    // Takes the links before GameOn; the line pool is read from them here.
    void SetLinks(LevelLinks bound);

    LevelState CurrentState() const;
    void SetCurrentState(LevelState state);
    int LevelId() const { return levelId; }
    void SetLevelId(int id) { levelId = id; }

    void GameOn();
    void Init();
    void CheckShowHintOnStartLevel();
    void HandleTouch(Engine::Vec3 touchPosition, Engine::TouchPhase touchPhase);
    void InitWhenCatStartTouch(int indexLine);
    bool CheckValidColliderWall(const Engine::Collider2D* collide) const;
    bool CheckValidPointAfterCollidingWall();
    void InitLineWhenTouchToWall();
    void ClearLineWhenTouchToWall();
    void HandleUserActionEnded();
    // Sets the cats running at once; only while drawing, with every cat waiting with its line.
    void StartMoving();
    void OnItemCatMoveCompleted();
    void OnBeforeLose(int failIndex);
    void OnLose(int failIndex);
    void OnWin();
    void SetPositionOfFxFailAnimGO(Engine::Vec3 position);
    void ShowFxFailAnim(FxFailType fxFailType);
    void StopMoving(bool isAttack);
    void CheckToHideHint();
    std::vector<ItemCat*> GetListItemCats() const;
    void ApplyNewCatSkin();
    void ApplyNewHouseSkin();
    void ClearCurrentItemCat() { _currentItemCat.Reset(); }
    std::vector<Engine::Vec3> Test_GetListLinePoints() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    // Sets the camera to show the level's view (its half height, `viewSize_`) above the banner.
    void FitAboveBanner();
    void Draw(Engine::TouchPhase touchPhase);
    void Release(Engine::Vec3 touchPosition);
    // The finger (or the way to it) met a wall at `contact`: cut back and block.
    void EnterWall(Engine::Vec3 contact);
    bool WorldPoint(Engine::Vec3 screen, Engine::Vec3& world) const;
    // Whether a finger at `screen` is on a button of the interface.
    static bool OnUiButton(Engine::Vec3 screen);
    std::vector<ItemCat*> LiveCats() const;

    float viewSize_ = 0.0f;  // the level's half height in world units; 0: the camera's own
    bool touchOnUi_ = false;  // this touch began on a button: it draws nothing until it ends
    mutable std::mutex itemLock;  // guards currentState only
    LevelState currentState = LevelState::Idle;
    BusSubscriptions bus;
};

}  // namespace Halvex::Plink
