/*
 * Draws lines with a simulated finger on small built levels and checks what the level controller,
 * its cats, the line pool and the menu make of it. A touch on a free cat opens a line, moves add
 * points to it, and the release decides: over the matching kitten the line is kept and the cat
 * waits to move, elsewhere the line is hidden and the cat is idle again. A wall in the way blocks
 * the line and shows a red one until the finger is back in clear reach. The last tests cover
 * tutorial touches, a button above the level and the camera zoom.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundController.h"
#include "game/flow/Menu.h"
#include "game/level/HintController.h"
#include "game/level/Line.h"
#include "game/level/PoolLine.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTest {
namespace {

using Halvex::Plink::CatState;
using Halvex::Plink::LevelState;
using Halvex::Plink::Line;

constexpr Vec2 kOrangeCat{0.0f, -6.0f};
constexpr Vec2 kOnOrangeCat{0.2f, -5.0f};  // inside the orange cat's touch area
constexpr Vec2 kOrangeKitten{0.0f, 4.0f};
constexpr Vec2 kGreenKitten{3.5f, 4.0f};

// Two cats, so that one accepted line leaves the level drawing.
LevelBuilder TwoCats() {
    LevelBuilder level;
    // The numbers 0 and 1 tie a cat to its kitten and house; a line from cat 0 is accepted at
    // kitten 0 and refused at kitten 1.
    level.Cat("CatOrange", 0, kOrangeCat, false)
        .Cat("CatGreen", 1, {-3.5f, -6.0f}, false)
        .Kitten("KittenOrange", 0, kOrangeKitten, false)
        .Kitten("KittenGreen", 1, kGreenKitten, false)
        .House("HouseOrange", 0, {3.5f, -8.0f})
        .House("HouseGreen", 1, {-3.5f, -8.5f});
    return level;
}

// The pool can hold lines that are hidden, so its size says nothing about what is on screen;
// active objects are counted instead.
int ShownLines(const Halvex::Plink::PoolLine& pool) {
    return static_cast<int>(std::count_if(pool.Items().begin(), pool.Items().end(),
                                          [](const auto& line) { return line && line->gameObject().activeSelf(); }));
}

// Renderer() cannot be called on a const Line, hence the cast; the points are just read. A line
// without a renderer counts as having no points.
std::vector<Vec3> LinePositions(const Line* line) {
    auto* renderer = const_cast<Line*>(line)->Renderer();
    return renderer ? renderer->positions() : std::vector<Vec3>{};
}

class LevelDrawing : public LevelPlay {};

TEST_F(LevelDrawing, ReleaseOverTheMatchingKittenAcceptsTheLineWithADing) {
    auto& level = Start(TwoCats());
    auto& cat = CatNamed("CatOrange");
    EXPECT_EQ(cat.CurrentState(), CatState::Idle);
    Drag({kOnOrangeCat, kOrangeKitten});

    EXPECT_EQ(cat.CurrentState(), CatState::WaitMove);
    EXPECT_EQ(cat.itemKitten.Get(), &Find<Halvex::Plink::ItemKitten>("KittenOrange"));
    EXPECT_EQ(Find<Halvex::Plink::ItemKitten>("KittenOrange").parentCatTransform.Get(), &cat.gameObject());
    EXPECT_EQ(SoundCount("PlaySfxIfExist"), 0);
    EXPECT_EQ(static_cast<int>(Entries("sound", "name", "PlayDing").size()), 1);
    EXPECT_EQ(level.CurrentState(), LevelState::Idle);
    EXPECT_EQ(level.catReadyCount, 1);
    EXPECT_EQ(level.IndexLine, 1);
    ASSERT_TRUE(cat.currentLine);
    EXPECT_TRUE(cat.currentLine->gameObject().activeSelf());
    // One point per 0.1 of finger travel, from the touch to the last move.
    const std::vector<Vec3> drawn = LinePositions(cat.currentLine.Get());
    // The drag rises 9 units, from y = -5 to 4, and the bound asks for 4 points a unit, so 36. It
    // is loose because a point is added when the finger has moved more than 0.1, which can take a
    // longer step.
    EXPECT_GE(drawn.size(), 9u * 4u);
    ExpectNear(drawn.front(), {kOnOrangeCat.x, kOnOrangeCat.y, 0});
    // The cat keeps the line without the points on the kitten, and its way out.
    ASSERT_FALSE(cat.originalLinePoints.empty());
    // The drawn line ends on the kitten, but the copy the cat keeps is cut back until its last
    // point is at least 0.1 from the kitten's place.
    EXPECT_GE(Vec3::Distance(cat.originalLinePoints.back(), {kOrangeKitten.x, kOrangeKitten.y, 0}), 0.1f);
    EXPECT_EQ(cat.simplifiedLinePoints.front(), cat.originalLinePoints.front());
    EXPECT_FALSE(session->menu()->imageOverlayShown);
}

// name becomes part of the test's name, so it may hold letters, digits and underscores but no
// spaces.
struct DiscardCase {
    const char* name;
    Vec2 release;
};

class LevelDrawingDiscards : public LevelDrawing, public ::testing::WithParamInterface<DiscardCase> {};

TEST_P(LevelDrawingDiscards, ReleaseAnywhereElseHidesTheLineAndFreesTheCat) {
    auto& level = Start(TwoCats());
    auto& cat = CatNamed("CatOrange");
    Drag({kOnOrangeCat, GetParam().release});
    EXPECT_EQ(cat.CurrentState(), CatState::Idle);
    EXPECT_EQ(ShownLines(*session->poolLine()), 0);
    EXPECT_EQ(Entries("sound", "name", "PlayDing").size(), 0u);
    EXPECT_EQ(level.catReadyCount, 0);
    EXPECT_FALSE(level._currentItemCat);
    // The cat can be drawn again.
    Drag({kOnOrangeCat, kOrangeKitten});
    EXPECT_EQ(cat.CurrentState(), CatState::WaitMove);
}

// The third release is at the green cat's place plus (0.2, 1), the same offset as kOnOrangeCat has
// from its cat, so it lands inside the other cat's touch area.
INSTANTIATE_TEST_SUITE_P(Cases, LevelDrawingDiscards,
                         ::testing::Values(DiscardCase{"OverAKittenOfAnotherColour", kGreenKitten},
                                           DiscardCase{"OnEmptyGround", {2.0f, 0.0f}},
                                           DiscardCase{"OnAnotherCat", {-3.3f, -5.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelDrawing, AFingerThatSlidesOntoAnIdleCatStartsItsLineThere) {
    auto& level = Start(TwoCats());
    Down({3.0f, -5.0f});  // empty ground
    EXPECT_FALSE(level._currentItemCat);
    MoveAlong({3.0f, -5.0f}, kOnOrangeCat, 0.2f);
    ASSERT_TRUE(level._currentItemCat);
    EXPECT_EQ(level._currentItemCat.Get(), &CatNamed("CatOrange"));
    ASSERT_FALSE(level.linePoints.empty());
    // Where the finger first met the cat's touch area (its right edge is 1.3 to 1.7
    // from the cat, by idle pose), not where it went down.
    EXPECT_LT(level.linePoints.front().x, 1.7f);
    // The finger comes from the right in steps of 0.2, so its first position inside can lie up to
    // 0.2 past the edge: 1.3 - 0.2 = 1.1 is the least x.
    EXPECT_GT(level.linePoints.front().x, 1.1f);
    MoveAlong(kOnOrangeCat, kOrangeKitten);
    Up(kOrangeKitten);
    EXPECT_EQ(CatNamed("CatOrange").CurrentState(), CatState::WaitMove);
}

TEST_F(LevelDrawing, ATouchOnACatThatHasItsLineStartsNothing) {
    auto& level = Start(TwoCats());
    auto& cat = CatNamed("CatOrange");
    Drag({kOnOrangeCat, kOrangeKitten});
    // Copied before the second drag, which ends on the wrong kitten: a refused drag must neither
    // replace the kept points nor hide the accepted line.
    const std::vector<Vec3> kept = cat.originalLinePoints;
    Drag({kOnOrangeCat, {2.0f, 0.0f}, kGreenKitten});
    EXPECT_EQ(cat.CurrentState(), CatState::WaitMove);
    EXPECT_EQ(cat.originalLinePoints, kept);
    EXPECT_EQ(ShownLines(*session->poolLine()), 1);
    EXPECT_FALSE(level._currentItemCat);
}

TEST_F(LevelDrawing, TheLineGrowsOnlyWhenTheFingerMovedMoreThanATenth) {
    auto& level = Start(TwoCats());
    Down(kOnOrangeCat);
    ASSERT_EQ(level.linePoints.size(), 1u);
    Move({kOnOrangeCat.x + 0.06f, kOnOrangeCat.y});
    EXPECT_EQ(level.linePoints.size(), 1u);
    EXPECT_TRUE(level.Test_GetListLinePoints().empty());
    // The distance is taken from the last point of the line, not from the last move: this move
    // adds just 0.06, but the finger is now 0.12 from the point, so a second one is added.
    Move({kOnOrangeCat.x + 0.12f, kOnOrangeCat.y});
    ASSERT_EQ(level.linePoints.size(), 2u);
    EXPECT_NEAR(level.linePoints.back().x, kOnOrangeCat.x + 0.12f, 1e-3f);
    EXPECT_EQ(level.linePoints.back().z, 0.0f);
    EXPECT_TRUE(session->menu()->imageOverlayShown);
    Up({kOnOrangeCat.x + 0.12f, kOnOrangeCat.y});
    EXPECT_FALSE(session->menu()->imageOverlayShown);
}

TEST_F(LevelDrawing, ALongLineIsNotCopiedWholeForEachPointItGains) {
    auto& level = Start(TwoCats());
    // A zigzag from the cat up towards the kitten, each step far enough to add a point.
    std::vector<Vec2> zigzag{kOnOrangeCat};
    // A step goes 0.15 sideways and 0.02 up, about 0.151 in length and so over the tenth a new
    // point needs. The 400 steps end at y = -5 + 8 = 3, short of the kitten.
    for (int i = 1; i <= 400; ++i) zigzag.push_back({kOnOrangeCat.x + (i % 2 ? 0.15f : 0.0f), kOnOrangeCat.y + 0.02f * i});
    Down(zigzag.front());
    for (size_t i = 1; i < zigzag.size(); ++i) Move(zigzag[i]);
    ASSERT_EQ(level.linePoints.size(), zigzag.size());
    const Line* line = level.currentLine.Get();
    EXPECT_EQ(LinePositions(line), level.linePoints);
    // Init's two points, then one write per point: a copy per point would be ~80,000.
    EXPECT_LE(const_cast<Line*>(line)->Renderer()->positionWrites(), 2 + zigzag.size());
}

// A wall across the middle, from x = -3 to 3, y = -0.3 to 0.3.
LevelBuilder WithWall(Vec2 size = {6.0f, 0.6f}) {
    LevelBuilder level = TwoCats();
    level.Box("Wall", "Wall", {0.0f, 0.0f}, size);
    return level;
}

const Line* RedLine(const Halvex::Plink::LevelController& level) { return level.lineFromWall.Get(); }

TEST_F(LevelDrawing, AFingerInAWallCutsTheLineBackAndShowsTheRedLineUntilTheWayBackIsClear) {
    auto& level = Start(WithWall());
    Down(kOnOrangeCat);
    MoveAlong(kOnOrangeCat, {0.2f, -0.45f}, 0.1f);
    const size_t before = level.linePoints.size();
    Move({0.2f, 0.0f});  // into the wall

    ASSERT_TRUE(level.isHavelineFromWall);
    // The finger stopped inside the wall, so the contact is its own position and becomes the last
    // point of the line, for now. The cut back to the kept point is not made until the way is
    // clear.
    EXPECT_EQ(level.linePoints.size(), before + 1);
    ExpectNear(level.linePoints.back(), {0.2f, 0.0f, 0.0f});
    // The kept point is the last one at least 0.2 from the contact.
    const Vec3 kept = level.linePoints[static_cast<size_t>(level.pointIndexBeforeCollidingWall)];
    EXPECT_GE(Vec2::Distance(kept.xy(), {0.2f, 0.0f}), 0.2f);
    // The point after the kept one is nearer than 0.2, which proves that the kept one is the last
    // far enough away. Here that next point is the contact itself, at distance 0.
    EXPECT_LT(Vec2::Distance(level.linePoints[static_cast<size_t>(level.pointIndexBeforeCollidingWall) + 1].xy(),
                             {0.2f, 0.0f}),
              0.2f);
    const Line* red = RedLine(level);
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->gameObject().activeSelf());
    EXPECT_EQ(const_cast<Line*>(red)->Renderer()->startColor, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(const_cast<Line*>(red)->Renderer()->sortingOrder, 2);

    // Beyond the wall: still blocked, the red line follows the finger, nothing is added.
    Move({0.2f, 1.0f});
    EXPECT_TRUE(level.isHavelineFromWall);
    const std::vector<Vec3> redPoints = LinePositions(red);
    ASSERT_EQ(redPoints.size(), 2u);
    ExpectNear(redPoints[0], {0.2f, 0.0f, 0.0f});
    ExpectNear(redPoints[1], {0.2f, 1.0f, 0.0f});
    EXPECT_EQ(level.linePoints.size(), before + 1);

    // Back where the kept point can see the finger: the cut is made.
    const size_t keptIndex = static_cast<size_t>(level.pointIndexBeforeCollidingWall);
    // From the kept point, near (0.2, -0.45), to here the way stays below the wall's lower face at
    // y = -0.3. The contact is dropped, so points 0 to keptIndex remain and the finger's place is
    // added: keptIndex + 2.
    Move({1.0f, -1.5f});
    EXPECT_FALSE(level.isHavelineFromWall);
    EXPECT_FALSE(red->gameObject().activeSelf());
    ASSERT_EQ(level.linePoints.size(), keptIndex + 2);
    EXPECT_EQ(level.linePoints[keptIndex], kept);
    ExpectNear(level.linePoints.back(), {1.0f, -1.5f, 0.0f});
    EXPECT_EQ(LinePositions(level.currentLine.Get()), level.linePoints);
}

TEST_F(LevelDrawing, AReleaseWhileBlockedDiscardsTheLine) {
    auto& level = Start(WithWall());
    Down(kOnOrangeCat);
    // The last step ends in the middle of the wall, so the finger is lifted with the red line up
    // and the cut still open; the blocked state has to be cleared along with the line.
    MoveAlong(kOnOrangeCat, {0.2f, 0.0f}, 0.1f);
    ASSERT_TRUE(level.isHavelineFromWall);
    Up({0.2f, 0.0f});
    EXPECT_FALSE(level.isHavelineFromWall);
    EXPECT_EQ(ShownLines(*session->poolLine()), 0);
    EXPECT_EQ(CatNamed("CatOrange").CurrentState(), CatState::Idle);
    EXPECT_FALSE(level._currentItemCat);
}

TEST_F(LevelDrawing, AFastFingerCannotJumpOverAThinWall) {
    auto& level = Start(WithWall({6.0f, 0.1f}));
    Down(kOnOrangeCat);
    MoveAlong(kOnOrangeCat, {0.2f, -0.6f}, 0.2f);
    // The wall reaches from y = -0.05 to 0.05. Both the old and the new finger position are clear
    // of it, so a check of the positions alone would miss it; the way between them has to be
    // tested.
    Move({0.2f, 0.6f});  // one frame from below the wall to above it
    ASSERT_TRUE(level.isHavelineFromWall);
    // The contact is where the way met the wall's lower face.
    EXPECT_NEAR(level.linePoints.back().y, -0.05f, 0.03f);
    EXPECT_NEAR(level.linePoints.back().x, 0.2f, 1e-3f);
    ExpectNear(LinePositions(RedLine(level)).back(), {0.2f, 0.6f, 0.0f});
    Up({0.2f, 0.6f});
    EXPECT_EQ(CatNamed("CatOrange").CurrentState(), CatState::Idle);
}

// The finger goes down on empty ground and picks up no cat, so there is no line to cut. A blocked
// state set here would be left over for the next line drawn.
TEST_F(LevelDrawing, AWallTouchedWhileNoLineIsDrawnChangesNothing) {
    auto& level = Start(WithWall());
    Drag({{0.5f, -1.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}});
    EXPECT_FALSE(level.isHavelineFromWall);
    EXPECT_EQ(ShownLines(*session->poolLine()), 0);
    EXPECT_TRUE(level.linePoints.empty());
}

TEST_F(LevelDrawing, InputStopsOnceTheCatsRun) {
    LevelBuilder one;
    one.Cat("CatOrange", 0, kOrangeCat, false).Kitten("KittenOrange", 0, kOrangeKitten, false);
    auto& level = Start(one);
    Drag({kOnOrangeCat, kOrangeKitten});
    // With a single cat its accepted line makes the level ready, so it leaves Idle on the release;
    // with TwoCats the same drag would not.
    EXPECT_EQ(level.CurrentState(), LevelState::Moving);
    EXPECT_TRUE(level.isMoving);
    const size_t lines = session->poolLine()->Items().size();
    Drag({kOnOrangeCat, {1, 1}});
    EXPECT_EQ(session->poolLine()->Items().size(), lines);
    EXPECT_EQ(ShownLines(*session->poolLine()), 1);
}

TEST_F(LevelDrawing, TutorialLevelsHideTheHandAtTheFirstTouch) {
    auto& level = Start(TwoCats(), 0);
    EXPECT_TRUE(Halvex::Plink::GameData::IsTutorialLevel);
    world.TickFrames(1);  // the hint waits for its level start
    auto* hints = session->hints();
    EXPECT_TRUE(hints->isHintTutorial);
    EXPECT_TRUE(hints->showHandAnim);
    Down({2.0f, 0.0f});
    EXPECT_FALSE(hints->isHintTutorial);
    EXPECT_FALSE(hints->showHandAnim);
    Up({2.0f, 0.0f});
    EXPECT_EQ(level.CurrentState(), LevelState::Idle);

    Start(TwoCats(), 3);
    EXPECT_FALSE(Halvex::Plink::GameData::IsTutorialLevel);
    // On the tutorial level one frame was enough for the hint to come up, so two give it time to
    // show up here, where it must not.
    world.TickFrames(2);
    EXPECT_FALSE(session->hints()->isHintTutorial);
}

TEST_F(LevelDrawing, ATouchThatStartsOnAButtonDrawsNoLine) {
    auto& level = Start(TwoCats());
    // A button over the lower half of the screen, where the cats sit.
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::RectTransform& rect = Engine::RectTransform::Create("ButtonSkipLevel", &canvas->transform());
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.5f};
    // With no size added to the anchors, the button fills exactly the area between them: the full
    // width and the lower half of the height. The drag starts on it at y = -5 and ends above it at
    // y = 4, so it is neither a line nor a click.
    rect.sizeDelta = {0.0f, 0.0f};
    rect.gameObject().AddComponent<Engine::Image>();
    int clicks = 0;
    rect.gameObject().AddComponent<Engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    world.TickFrames(1);

    auto& cat = CatNamed("CatOrange");
    Drag({kOnOrangeCat, kOrangeKitten});
    EXPECT_EQ(cat.CurrentState(), CatState::Idle);
    EXPECT_EQ(level.catReadyCount, 0);
    EXPECT_EQ(ShownLines(*session->poolLine()), 0);
    EXPECT_FALSE(session->menu()->imageOverlayShown);
    EXPECT_EQ(clicks, 0);  // it came up elsewhere

    // The same drag draws once the button is gone.
    rect.gameObject().SetActive(false);
    Drag({kOnOrangeCat, kOrangeKitten});
    EXPECT_EQ(cat.CurrentState(), CatState::WaitMove);
    EXPECT_EQ(level.catReadyCount, 1);
}

TEST_F(LevelDrawing, TheZoomRatioDividesTheBaseCameraSize) {
    LevelBuilder zoomed = TwoCats();
    zoomed.Controller({{"cameraZoomRatio", 2.0}});
    Start(zoomed);
    EXPECT_FLOAT_EQ(session->camera()->orthographicSize, 5.0f);
    LevelBuilder wide = TwoCats();
    wide.Controller({{"cameraZoomRatio", 0.5}});
    Start(wide);
    // The base size is 10: 10 / 2 = 5 for the first level and 10 / 0.5 = 20 for this one. Dividing
    // the size left by the first level instead would give 5 / 0.5 = 10, so the zoom must not build
    // up from level to level.
    EXPECT_FLOAT_EQ(session->camera()->orthographicSize, 20.0f);
}

}  // namespace
}  // namespace LevelTest
