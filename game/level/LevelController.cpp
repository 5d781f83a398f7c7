/*
 * Turns touches or the mouse into one line per cat, then follows the running cats to a win or a
 * loss. Update passes the finger to HandleTouch, which gathers points in Draw and judges the lift
 * in Release; the last accepted line moves the state to Moving. From there the cats report back
 * through OnItemCatMoveCompleted and OnBeforeLose, and delayed tasks pass the result to the links.
 * SetLinks must precede GameOn, whose Init clears the counters and hands out the splines. The line
 * being drawn lives in linePoints, currentPoint and currentLine, shared by the drawing methods and
 * valid while _currentItemCat is set.
 */
#include "game/level/LevelController.h"

#include <algorithm>
#include <cmath>


#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/audio/SoundController.h"
#include "game/audio/Vibration.h"
#include "game/core/Const.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/core/TaskUtil.h"
#include "game/data/GameData.h"
#include "game/level/BezierSpline.h"
#include "game/level/CoinController.h"
#include "game/level/HintController.h"
#include "game/level/ItemCat.h"
#include "game/level/ItemHouse.h"
#include "game/level/ItemKitten.h"
#include "game/level/LevelCommonController.h"
#include "game/level/Line.h"
#include "game/level/PoolLine.h"

namespace Halvex::Plink {

using Engine::Vec3;

namespace {

// Leaves z out, so depth never counts in how far a line point lies from a wall contact.
float Distance2D(Vec3 a, Vec3 b) { return Engine::Vec2::Distance(a.xy(), b.xy()); }


}  // namespace

// --- State ---------------------------------------------------------------------

LevelState LevelController::CurrentState() const {
    std::lock_guard<std::mutex> lock(itemLock);
    return currentState;
}

// Stores the state, then runs what belongs to entering it. It does not test whether the change is
// allowed or the state is new, so callers check first and a repeated call repeats the effects.
// Pass schedules the win from here, through OnWin, but Fail merely halts the cats: the rest of a
// loss is in OnBeforeLose, which is the way to lose a level.
void LevelController::SetCurrentState(LevelState state) {
    {
        // The inner block frees the lock before the switch. std::mutex is not recursive, so a
        // CurrentState() call from the side effects would deadlock if it were still held.
        std::lock_guard<std::mutex> lock(itemLock);
        currentState = state;
    }
    // Side effects run unlocked, so that whoever they call may read the state again.
    Engine::Trace::Record(Engine::Trace::kState, {{"level", levelId}, {"state", ToString(state)}});
    switch (state) {
        case LevelState::Idle:
            links.ShowOverlay(false);
            break;
        case LevelState::Moving:
            // The state is already Moving when the cats start, so a cat that gets home at once is
            // counted by OnItemCatMoveCompleted.
            for (ItemCat* cat : LiveCats()) cat->StartMoving();
            CheckToHideHint();
            links.LockUI(true);
            if (hintController) hintController->ForceStopSuggest();
            Signals::Get<StartMovingEvent>().Dispatch();
            break;
        case LevelState::Pass:
            for (ItemCat* cat : LiveCats()) cat->ClearLine();
            OnWin();
            break;
        case LevelState::Fail:
            for (ItemCat* cat : LiveCats()) {
                if (cat->CurrentState() == CatState::Moving) cat->StopMoving();
            }
            break;
    }
}

// Gives the cats that still exist, as a snapshot of plain pointers. Use it within the current
// call: the weak references behind it do not keep a cat alive.
std::vector<ItemCat*> LevelController::LiveCats() const {
    std::vector<ItemCat*> cats;
    for (const auto& cat : itemCats) {
        if (cat) cats.push_back(cat.Get());
    }
    return cats;
}

std::vector<ItemCat*> LevelController::GetListItemCats() const { return LiveCats(); }

// Null when asker has no level above it.
LevelController* LevelController::Current(const Engine::GameObject& asker) {
    LevelController* own = asker.GetComponentInParent<LevelController>();
    if (!own) return nullptr;
    LevelController* current = own->links.CurrentLevel();
    return current ? current : own;
}

// Fits the camera again because the banner height comes with the links; in Awake an unbound link
// answers 0. If this runs before Awake, there is no camera yet, the fit returns early and Awake
// does it.
void LevelController::SetLinks(LevelLinks bound) {
    links = std::move(bound);
    poolLine = links.LinePool();
    FitAboveBanner();
}

// --- Life ------------------------------------------------------------------------

void LevelController::Awake() {
    // The camera and both controllers may be absent, so later uses test them first.
    cam = Engine::Camera::main();
    hintController = HintController::instance;
    levelCommon = LevelCommonController::instance;
    // A ratio outside the editor's range (zero, or not a number) would blow the view up.
    const float ratio = std::isnan(cameraZoomRatio) ? 1.0f : std::clamp(cameraZoomRatio, 0.5f, 2.0f);
    // A base size of 10 with ratio 2 gives 5, half the height and so a closer view. Without a
    // positive base size viewSize_ stays 0, and FitAboveBanner leaves the camera as it is.
    if (GameData::MainCameraOthorSize > 0.0f) viewSize_ = GameData::MainCameraOthorSize / ratio;
    FitAboveBanner();
}

// Starts from viewSize_, not from the camera's present size, so repeated calls do not add up.
void LevelController::FitAboveBanner() {
    if (!cam || viewSize_ <= 0.0f) return;
    const float size = viewSize_;
    // The level keeps its top edge and is shown whole between the top of the
    // screen and the banner, so no cat or house sits under the banner.
    const float screen = static_cast<float>(Engine::Screen::height());
    // The cap of a quarter keeps the divisor below at three quarters of the screen or more, so the
    // view grows by a third at most.
    const float banner = std::clamp(links.BannerHeight(), 0.0f, screen * 0.25f);
    // With size 5, a screen of 1000 and a banner of 200, fitted is 5 * 1000 / 800 = 6.25 and the
    // camera's y becomes 5 - 6.25 = -1.25. The top edge stays at -1.25 + 6.25 = 5, and the
    // banner's upper edge falls on -5, the level's bottom. This takes the level to be laid out
    // around y = 0.
    const float fitted = screen > 0.0f ? size * screen / (screen - banner) : size;
    cam->orthographicSize = fitted;
    Engine::Transform& eye = cam->transform();
    const Engine::Vec3 at = eye.position();
    eye.SetPosition({at.x, size - fitted, at.z});
}

// Init goes first, so the EventInit actions meet an Idle level with its counters at zero and a
// spline on each live cat.
void LevelController::GameOn() {
    Init();
    if (EventInit.IsSet()) EventInit.Invoke();
    CheckShowHintOnStartLevel();
    // Asked once, so that every coin gets the same answer.
    const bool levelHasWon = links.LevelHasWon();
    for (const auto& coin : listCoinsInLevel) {
        if (coin) coin->GameOn(levelHasWon);
    }
    IndexLine = 0;
}

// Adds a new spline child for each live cat at every call, so it belongs to the start of an
// attempt and not to a reset in the middle of one.
void LevelController::Init() {
    isMoving = false;
    coinsCollected = 0;
    lossFailIndex = 0;
    SetCurrentState(LevelState::Idle);
    catReadyCount = catPassCount = 0;
    Engine::GameObject* splineTemplate = links.SplineTemplate();
    for (ItemCat* cat : LiveCats()) {
        // Each cat has a spline of its own, since the cats run at the same time. As a child of the
        // level, the copy shares its place in the scene.
        Engine::GameObject* copy = splineTemplate ? Engine::GameObject::Instantiate(*splineTemplate, &transform())
                                                  : Engine::GameObject::Create("Spline", &transform());
        // Clears any offset or scale brought from the template: with the level root at the origin,
        // the spline's local points are then world points. The copy is also switched on, in case
        // the template is kept inactive.
        copy->transform().SetLocalPosition({});
        copy->transform().SetLocalScale(Vec3::One());
        copy->SetActive(true);
        BezierSpline* spline = copy->GetComponent<BezierSpline>();
        // Covers the plain "Spline" object made when no template is bound, and a template without
        // the component.
        if (!spline) spline = copy->AddComponent<BezierSpline>();
        cat->spline = spline;
    }
}

void LevelController::CheckShowHintOnStartLevel() {
    const auto& tutorial = Const::ListAutoHintLevels;
    // Written for every level, true or false, so the flag of the level before does not linger;
    // Draw reads it at a press.
    GameData::IsTutorialLevel = std::find(tutorial.begin(), tutorial.end(), levelId) != tutorial.end();
    if (GameData::IsTutorialLevel && hintController) {
        hintController->StartRoutine(hintController->WaitToShowHintOnStartLevel());
    }
}

void LevelController::Start() {
    for (const auto& kitten : itemKittens) {
        if (kitten) kitten->Init(this);
    }
    for (const auto& house : itemHouses) {
        if (house) house->Init(links.HouseSprite(house->houseType));
    }
    for (ItemCat* cat : LiveCats()) {
        cat->Init(this);
        for (const auto& house : itemHouses) {
            // Cat and house colours are separate enums compared by number, so the two must keep
            // their values in step. The first matching house wins; a cat without one gets no
            // target position here.
            if (house && static_cast<int>(house->houseType) == static_cast<int>(cat->catType)) {
                cat->SetTargetHousePos(house->transform().position());
                break;
            }
        }
    }
    if (levelCommon) fxFailSkeleton = levelCommon->failFxSkeleton;
    triggerFailWithFx = false;
}

// Pairs with OnDisable: a level that is switched off, as after a win, no longer answers skin
// changes.
void LevelController::OnEnable() {
    bus.Subscribe<CatSkinActivedEvent>(this, &LevelController::ApplyNewCatSkin);
    bus.Subscribe<HouseSkinActivedEvent>(this, &LevelController::ApplyNewHouseSkin);
}

void LevelController::OnDisable() {
    bus.UnsubscribeAll();
}

void LevelController::ApplyNewCatSkin() {
    for (ItemCat* cat : LiveCats()) cat->InitSkin();
    for (const auto& kitten : itemKittens) {
        if (kitten) kitten->InitSkin();
    }
}

// Repeats the house Init already made in Start, so that Init has to bear being called more than
// once.
void LevelController::ApplyNewHouseSkin() {
    for (const auto& house : itemHouses) {
        if (house) house->Init(links.HouseSprite(house->houseType));
    }
}

// --- Input -----------------------------------------------------------------------

void LevelController::Update() {
    // Input counts while play is on and the cats are not yet running.
    if (!GameData::IsPlaying || isMoving) return;
    Engine::Input& input = Engine::World::Current().System<Engine::Input>();
    // With two or more fingers down the frame is skipped, and the line stays as it was.
    if (input.touchCount() > 1) return;
    if (input.touchCount() == 1) {
        touchOne = input.GetTouch(0);
        HandleTouch({touchOne.position.x, touchOne.position.y, 0.0f}, touchOne.phase);
        // Leaves before the mouse branch, so a touch also reported as a mouse button is not
        // handled twice.
        return;
    }
    // Began has to come before Moved: it settles touchOnUi_, which a Moved in the same frame
    // relies on.
    if (input.GetMouseButtonDown(0)) HandleTouch(input.mousePosition(), Engine::TouchPhase::Began);
    if (input.GetMouseButton(0)) HandleTouch(input.mousePosition(), Engine::TouchPhase::Moved);
    if (input.GetMouseButtonUp(0)) HandleTouch(input.mousePosition(), Engine::TouchPhase::Ended);
}

bool LevelController::WorldPoint(Vec3 screen, Vec3& world) const {
    if (!cam) return false;
    world = cam->ScreenToWorldPoint(screen);
    // Puts the point in the level's plane instead of at the camera's depth, because line points
    // are kept at z = 0.
    world.z = 0.0f;
    return true;
}

// Looks upward from the graphic that was hit, since the finger often meets a button's label or
// icon. Graphics outside a button do not hold the touch back.
bool LevelController::OnUiButton(Vec3 screen) {
    const Engine::EventSystem* events = Engine::World::Current().FindSystem<Engine::EventSystem>();
    const Engine::Graphic* hit = events ? events->Raycast(screen.xy()) : nullptr;
    return hit && hit->gameObject().GetComponentInParent<Engine::Button>();
}

void LevelController::HandleTouch(Vec3 touchPosition, Engine::TouchPhase touchPhase) {
    // A press of a button (hint, skip, back) is the button's, however far the finger then goes.
    if (touchPhase == Engine::TouchPhase::Began) touchOnUi_ = OnUiButton(touchPosition);
    if (touchOnUi_) {
        // The lift is swallowed too, so a touch that began on a button never reaches Release.
        if (touchPhase == Engine::TouchPhase::Ended || touchPhase == Engine::TouchPhase::Canceled) touchOnUi_ = false;
        return;
    }
    if (touchPhase == Engine::TouchPhase::Began || touchPhase == Engine::TouchPhase::Moved) {
        if (!WorldPoint(touchPosition, mousePoint)) return;
        Draw(touchPhase);
    } else if (touchPhase == Engine::TouchPhase::Ended) {
        Release(touchPosition);
    }
}

// Handles one finger position: pick a cat if none is current, then either follow the blocked state
// or test for a wall, and last extend the line. It needs mousePoint set by HandleTouch.
void LevelController::Draw(Engine::TouchPhase touchPhase) {
    Engine::Physics2D& physics = Engine::World::Current().System<Engine::Physics2D>();
    const std::vector<Engine::Collider2D*> colliders = physics.OverlapPointAll(mousePoint.xy());

    // Tested on moves as well as on presses, so a finger that slides onto a cat starts its line
    // too.
    if (!_currentItemCat) {
        for (Engine::Collider2D* collider : colliders) {
            ItemCat* cat = collider->gameObject().GetComponent<ItemCat>();
            if (!cat) continue;
            // A cat that already has its line is no longer Idle and cannot be drawn again.
            if (cat->CurrentState() == CatState::Idle) {
                _currentItemCat = cat;
                InitWhenCatStartTouch(IndexLine);
            }
            break;  // the first cat under the finger decides
        }
    }

    // The first press in a tutorial puts the pointing hand away; clearing isHintTutorial keeps
    // later presses from repeating it.
    if (touchPhase == Engine::TouchPhase::Began && GameData::IsTutorialLevel && hintController &&
        hintController->isHintTutorial) {
        hintController->isHintTutorial = false;
        if (hintController->showHandAnim) hintController->HideHandAnim();
    }

    // While blocked, the line does not grow. The finger gets free by returning to where the kept
    // point can be reached in a straight line, or gives the line up by lifting.
    if (isHavelineFromWall) {
        if (CheckValidPointAfterCollidingWall()) {
            currentPoint = mousePoint;
            // The index itself is kept, hence the 1: index 3 keeps points 0 to 3, and the finger's
            // point becomes the fifth. This also drops the contact point that EnterWall added.
            const size_t keep = static_cast<size_t>(pointIndexBeforeCollidingWall) + 1;
            if (linePoints.size() > keep) linePoints.resize(keep);
            linePoints.push_back(mousePoint);
            if (currentLine) currentLine->UpdatePositions(linePoints);
            ClearLineWhenTouchToWall();
            return;
        }
        // Entry 0 stays at the wall and entry 1 follows the finger.
        if (linePointsFromWall.size() >= 2) linePointsFromWall[1] = mousePoint;
        if (lineFromWall) lineFromWall->UpdatePositions(linePointsFromWall);
    } else if (_currentItemCat) {
        // Looks at the first collider alone; a wall lying behind another one is left to the
        // raycast below.
        if (!colliders.empty() && CheckValidColliderWall(colliders.front())) {
            EnterWall(mousePoint);
        } else if (!linePoints.empty()) {
            // Between two frames a fast finger may jump over a thin wall: the
            // way from the last point to the finger must be clear too.
            const Engine::Vec2 from = currentPoint.xy();
            const Engine::Vec2 way = mousePoint.xy() - from;
            const Engine::RaycastHit2D hit = physics.Raycast(from, way, way.Length(), Const::TagWall);
            if (hit) EnterWall({hit.point.x, hit.point.y, 0.0f});
        }
    }

    // EnterWall may have just blocked the line, so the flag is tested again. currentPoint moves
    // only when a point is added, so small steps add up: with a distance of 0.1, two moves of 0.06
    // in one direction give one point, at the second.
    if (_currentItemCat && !isHavelineFromWall && Vec3::Distance(currentPoint, mousePoint) > touchDistance) {
        linePoints.push_back(mousePoint);
        currentPoint = mousePoint;
        if (currentLine) currentLine->AddPosition(mousePoint);
    }
}

void LevelController::EnterWall(Vec3 contact) {
    // Walks back to the newest point at least wallKeepDistance from the contact. With points at x
    // = 0, 0.1, 0.2, 0.3, 0.4 and a contact at 0.45, the distances 0.05 and 0.15 are too short and
    // 0.25 will do, so the index is 2. Point 0 is taken without a test.
    int index = static_cast<int>(linePoints.size()) - 1;
    while (index >= 1 && Distance2D(linePoints[static_cast<size_t>(index)], contact) < wallKeepDistance) --index;
    // Raises the -1 of an empty line to 0.
    pointIndexBeforeCollidingWall = std::max(index, 0);
    // The line is drawn up to the wall for now; the points past the kept index are cut in Draw,
    // once the finger comes back.
    linePoints.push_back(contact);
    currentPoint = contact;
    if (currentLine) currentLine->AddPosition(contact);
    InitLineWhenTouchToWall();
    // The red line runs from the wall contact to the finger.
    if (contact != mousePoint) {
        // Relies on InitLineWhenTouchToWall having just filled both entries with the finger's
        // position.
        linePointsFromWall[0] = contact;
        if (lineFromWall) lineFromWall->UpdatePositions(linePointsFromWall);
    }
}

// Ends the current line in one of three ways: a blocked line is dropped, a line ending on a kitten
// of the cat's colour is accepted, and any other is cleared so that the cat can be chosen anew.
void LevelController::Release(Vec3 touchPosition) {
    if (isHavelineFromWall) {
        ClearLineWhenTouchToWall();
        _currentItemCat.Reset();
        if (currentLine) currentLine->Clear();
    } else if (ItemCat* cat = _currentItemCat.Get()) {
        bool accepted = false;
        if (WorldPoint(touchPosition, mousePoint)) {
            Engine::Physics2D& physics = Engine::World::Current().System<Engine::Physics2D>();
            for (Engine::Collider2D* collider : physics.OverlapPointAll(mousePoint.xy())) {
                // Other things under the finger are passed over, so a kitten still counts when
                // something overlaps it.
                if (!collider->gameObject().CompareTag(Const::TagKitten)) continue;
                ItemKitten* kitten = collider->gameObject().GetComponent<ItemKitten>();
                if (!kitten || kitten->catType != cat->catType) continue;
                if (SoundController::instance) SoundController::instance->PlayDing();
                // The target comes first because HandleUserActionEnded turns away a cat that is
                // not in WaitMove.
                cat->SetTargetKitten(kitten);
                kitten->parentCatTransform = &cat->gameObject();
                HandleUserActionEnded();
                // Rises for accepted lines alone, so a dropped line's number is used again by the
                // next try.
                ++IndexLine;
                accepted = true;
                break;
            }
        }
        if (!accepted) {
            if (currentLine) currentLine->Clear();
            _currentItemCat.Reset();
        }
    }
    if (isOverlayEnable) links.ShowOverlay(false);
}

void LevelController::InitWhenCatStartTouch(int indexLine) {
    linePoints = {mousePoint};
    currentPoint = mousePoint;
    // Without a pool the points are still gathered and judged; the line is just not visible.
    currentLine = poolLine ? poolLine->Get() : nullptr;
    ItemCat* cat = _currentItemCat.Get();
    if (currentLine && cat) currentLine->Init(mousePoint, cat->CurrentColor(), indexLine);
    if (cat) cat->currentLine = currentLine;
    links.ShowOverlay(true);
    isOverlayEnable = true;
}

bool LevelController::CheckValidColliderWall(const Engine::Collider2D* collide) const {
    return collide && collide->gameObject().CompareTag(Const::TagWall);
}

// Tells whether the finger can leave the blocked state: the straight way from the kept point to it
// must meet no wall. An empty line has nothing to cross and passes.
bool LevelController::CheckValidPointAfterCollidingWall() {
    if (linePoints.empty()) return true;
    const size_t index = std::min(static_cast<size_t>(pointIndexBeforeCollidingWall), linePoints.size() - 1);
    const Engine::Vec2 from = linePoints[index].xy();
    const Engine::Vec2 way = mousePoint.xy() - from;
    // Any wall on the straight way back blocks it, even behind another collider.
    Engine::Physics2D& physics = Engine::World::Current().System<Engine::Physics2D>();
    return !physics.Raycast(from, way, way.Length(), Const::TagWall);
}

void LevelController::InitLineWhenTouchToWall() {
    isHavelineFromWall = true;
    // Both ends start at the finger, giving a line of no length; EnterWall then moves the first
    // end if the contact lies elsewhere.
    linePointsFromWall = {mousePoint, mousePoint};
    lineFromWall = poolLine ? poolLine->Get() : nullptr;
    if (lineFromWall) lineFromWall->Init(mousePoint, colorLinefromWall, IndexLineWall);
}

void LevelController::ClearLineWhenTouchToWall() {
    isHavelineFromWall = false;
    linePointsFromWall.clear();
    if (lineFromWall) lineFromWall->Clear();
    // The level lets go of the line once it is cleared, so the next wall contact takes one from
    // the pool afresh.
    lineFromWall.Reset();
}

void LevelController::HandleUserActionEnded() {
    ItemCat* cat = _currentItemCat.Get();
    if (!cat || cat->CurrentState() != CatState::WaitMove) {
        if (currentLine) currentLine->Clear();
        return;
    }
    ++catReadyCount;
    // The cat must have its points before the state changes below, since SetCurrentState(Moving)
    // starts the cats within the same call.
    cat->SetPoins(std::move(linePoints));
    // A moved-from vector has unspecified contents, so it is emptied explicitly before the next
    // cat's line.
    linePoints.clear();
    // With three cats, the first two accepted lines free the current cat for another, and the
    // third sets them running.
    if (catReadyCount == static_cast<int>(itemCats.size())) {
        SetCurrentState(LevelState::Moving);
        isMoving = true;  // the cat stays current: input is off from now on
    } else {
        _currentItemCat.Reset();
    }
}

void LevelController::StartMoving() {
    if (CurrentState() != LevelState::Idle) return;
    const std::vector<ItemCat*> cats = LiveCats();
    // std::all_of is true for an empty list, so a level without live cats needs its own test.
    const bool allWaiting = !cats.empty() && std::all_of(cats.begin(), cats.end(), [](const ItemCat* cat) {
        return cat->CurrentState() == CatState::WaitMove;
    });
    // A cat without a line has no way to run; starting anyway would strand it.
    if (!allWaiting) return;
    SetCurrentState(LevelState::Moving);
    isMoving = true;
}

// --- End of the attempt -------------------------------------------------------------

void LevelController::OnItemCatMoveCompleted() {
    // With three cats the third report wins. Reports are not told apart, so a cat may send just
    // one per run.
    ++catPassCount;
    // A lost level stays lost, even when its other cats still come home.
    if (catPassCount == static_cast<int>(itemCats.size()) && CurrentState() == LevelState::Moving) {
        SetCurrentState(LevelState::Pass);
    }
}

void LevelController::OnWin() {
    GameData::DoPauseOrFinish();
    Signals::Get<BeforeWinEvent>().Dispatch();
    // The hide is scheduled inside the first task with the popup delay taken off, so both delays
    // add up to timeToHideLevelAfterWin. If the popup delay were 1, the hide would follow 1.5
    // after it, 2.5 after the win.
    TaskUtil::Schedule(
        this,
        [this] {
            links.Win();
            // The results come a fixed time after this hand-over. Counted from the same
            // frame, the hide lands on their frame: counted from the win, frames of
            // uneven length could hide the level a frame before anything covers it.
            TaskUtil::Schedule(this, [this] { gameObject().SetActive(false); },
                               timeToHideLevelAfterWin - Const::TimeDelayToShowWinPopup);
        },
        Const::TimeDelayToShowWinPopup);
}

void LevelController::OnBeforeLose(int failIndex) {
    if (CurrentState() != LevelState::Moving) return;  // only the first loss counts; a won level stays won
    lossFailIndex = failIndex;
    // Set before anything else is told of the loss, so a second report made meanwhile stops at the
    // test above.
    SetCurrentState(LevelState::Fail);
    CheckToHideHint();
    GameData::DoPauseOrFinish();
    if (GameData::VibrateEnable()) Vibration::VibratePop();
    Signals::Get<BeforeLoseEvent>().Dispatch();
    // Index 1 picks the fight cloud. The electric effect needs both the level's hasElectricObject
    // and an earlier SetPositionOfFxFailAnimGO call, which raises triggerFailWithFx.
    if (failIndex == 1) {
        ShowFxFailAnim(FxFailType::FightCloud);
    } else if (hasElectricObject && triggerFailWithFx) {
        ShowFxFailAnim(FxFailType::Electric);
    }
    // Also sets isMoving to false, so from here on GameData::IsPlaying alone keeps Update from
    // drawing.
    StopMoving(false);
    // The loss is handed over in two steps: timeToLose until OnLose, then the popup delay until
    // links.Lose().
    TaskUtil::Schedule(this, [this, failIndex] { OnLose(failIndex); }, timeToLose);
    // Only the level's own tweens: the interface's keep playing.
    if (killAllOnEndLevel) Engine::Tw::KillAll(Engine::TweenGroup::Level);
}

void LevelController::OnLose(int /*failIndex*/) {
    TaskUtil::Schedule(this, [this] { links.Lose(); }, Const::TimeDelayToShowLosePopup);
}

void LevelController::SetPositionOfFxFailAnimGO(Vec3 position) {
    // Placing the effect doubles as the sign that it may be shown, so this must come before
    // OnBeforeLose.
    triggerFailWithFx = true;
    if (fxFailSkeleton) fxFailSkeleton->transform().SetPosition(position);
}

void LevelController::ShowFxFailAnim(FxFailType fxFailType) {
    // Without the shared skeleton the loss goes on with no effect.
    if (!fxFailSkeleton) return;
    const bool cloud = fxFailType == FxFailType::FightCloud;
    const std::string name(cloud ? Const::FxFightCloudAnimString : Const::FxElectricAnimString);
    const float scale = cloud ? Const::FxFightCloudScale : Const::FxElectricScale;
    const float delay = cloud ? Const::TimeDelayToShowFxFightCloudAnim : Const::TimeDelayToShowFxElectricAnim;
    fxFailSkeleton->transform().SetLocalScale({scale, scale, scale});
    // The task holds a weak reference and tests it when it runs, because the skeleton comes from
    // the common controller and may be gone after the delay.
    Engine::Weak<Engine::SkeletonAnimation> fx = fxFailSkeleton;
    TaskUtil::Schedule(
        this,
        [fx, name] {
            if (!fx) return;
            fx->gameObject().SetActive(true);
            fx->AnimationState().SetAnimation(0, name, true);
        },
        delay);
}

void LevelController::StopMoving(bool isAttack) {
    isMoving = false;
    for (ItemCat* cat : LiveCats()) {
        // Cats that are home or still waiting keep their state.
        if (cat->CurrentState() != CatState::Moving) continue;
        if (isAttack) {
            cat->StopMovingAndAttack();
        } else {
            cat->StopMoving();
        }
    }
}

void LevelController::CheckToHideHint() {
    if (hintController && hintController->isShowing) hintController->Hide();
}

std::vector<Vec3> LevelController::Test_GetListLinePoints() const {
    // Leaves out the first point, where the finger met the cat. The early return also covers an
    // empty line, for which begin() + 1 would be undefined.
    if (linePoints.size() <= 1) return {};
    return {linePoints.begin() + 1, linePoints.end()};
}

}  // namespace Halvex::Plink
