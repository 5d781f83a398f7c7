/*
 * Checks the components that place other rectangles: grid, content fitter, scroll view and safe
 * area. LayoutTest builds grids and keeps their cells, and ScrollTest adds a masked list with
 * buttons on top of that fixture. Grids and fitters work during a world tick, so tests change
 * something, tick, and only then measure. Setting the scroll position and adding or refreshing the
 * safe area take effect at once. Pointer positions are screen pixels with y upwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tw.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTween.h"

using namespace Engine;

namespace {

class LayoutTest : public UiTest {
protected:
    // A 3-column grid of 100 × 80 cells, 10 × 20 apart, padding 5 left and 15 top, 400 wide.
    GridLayoutGroup& MakeGrid(int cells, RectTransform*& gridRect) {
        // Anchor and pivot are both the canvas's top-left corner, so the grid keeps that corner
        // whatever its height becomes.
        gridRect = &Ui("Grid", canvasObject->transform(), {0, 1}, {0, 1}, {0, 1}, {400, 600});
        auto* grid = gridRect->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 80};
        grid->spacing = {10, 20};
        // The first value is the left padding and the third the top.
        grid->padding = {5, 0, 15, 0};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        for (int i = 0; i < cells; ++i) {
            RectTransform& cell = RectTransform::Create("Cell" + std::to_string(i), &gridRect->transform());
            cell.pivot = {0.5f, 0.5f};
            // The parameter hides the member of the same name, so this-> is required.
            this->cells.push_back(&cell);
        }
        return *grid;
    }
    // A cell's rectangle relative to the grid's top-left corner, y down.
    Rect CellBox(const RectTransform& grid, const RectTransform& cell) const {
        Rect g = grid.ScreenRect();
        Rect c = cell.ScreenRect();
        // Screen y grows upwards, so the distance down from the grid's top is the difference of
        // the two upper edges. For the first cell of the padded grid it is 15.
        return {c.x - g.x, g.yMax() - c.yMax(), c.width, c.height};
    }

    // Filled by MakeGrid in creation order, which is also sibling order, so an index here is the
    // cell's place in the grid while all cells are active.
    std::vector<RectTransform*> cells;
};

TEST_F(LayoutTest, AThreeColumnGridFillsRowsFromTheUpperLeft) {
    RectTransform* gridRect = nullptr;
    MakeGrid(7, gridRect);
    // Columns step by 100 + 10 = 110 and rows by 80 + 20 = 100, both starting after the padding.
    // The seventh cell therefore opens the third row at y 15 + 2 × 100 = 215.
    world.TickFrames(1);
    const Rect expected[] = {{5, 15, 100, 80},   {115, 15, 100, 80},  {225, 15, 100, 80}, {5, 115, 100, 80},
                             {115, 115, 100, 80}, {225, 115, 100, 80}, {5, 215, 100, 80}};
    for (size_t i = 0; i < cells.size(); ++i) {
        Rect box = CellBox(*gridRect, *cells[i]);
        ExpectNear({box.x, box.y}, {expected[i].x, expected[i].y});
        ExpectNear(box.size(), expected[i].size());
    }
}

TEST_F(LayoutTest, InactiveChildrenTakeNoCell) {
    RectTransform* gridRect = nullptr;
    MakeGrid(4, gridRect);
    cells[1]->gameObject().SetActive(false);
    world.TickFrames(1);
    // The third cell moves up into the second column and the fourth into the third, leaving no gap
    // for the hidden one.
    ExpectNear({CellBox(*gridRect, *cells[2]).x, CellBox(*gridRect, *cells[2]).y}, {115, 15});
    ExpectNear({CellBox(*gridRect, *cells[3]).x, CellBox(*gridRect, *cells[3]).y}, {225, 15});
}

TEST_F(LayoutTest, OtherCornersAndAlignmentMirrorTheGrid) {
    RectTransform* gridRect = nullptr;
    GridLayoutGroup& grid = MakeGrid(4, gridRect);
    grid.startCorner = GridLayoutGroup::Corner::UpperRight;
    grid.childAlignment = TextAnchor::UpperRight;
    grid.padding = {};
    world.TickFrames(1);
    // Block of 3 columns is 320 wide, pushed right in 400: columns at 80, 190, 300; first cell on the right.
    ExpectNear({CellBox(*gridRect, *cells[0]).x, CellBox(*gridRect, *cells[0]).y}, {300, 0});
    // The fourth cell opens the second row, again on the right, one row step of 80 + 20 further
    // down.
    ExpectNear({CellBox(*gridRect, *cells[3]).x, CellBox(*gridRect, *cells[3]).y}, {300, 100});
}

TEST_F(LayoutTest, AFitterSizesTheContentToItsRows) {
    RectTransform* gridRect = nullptr;
    MakeGrid(7, gridRect);
    gridRect->gameObject().AddComponent<ContentSizeFitter>();
    world.TickFrames(1);
    // Seven cells in three columns make three rows: 15 + 240 + 40 = 295. Without the seventh, two
    // rows remain and the height drops to 195.
    EXPECT_FLOAT_EQ(gridRect->size().y, 15 + 3 * 80 + 2 * 20);
    cells[6]->gameObject().SetActive(false);
    world.TickFrames(1);
    EXPECT_FLOAT_EQ(gridRect->size().y, 15 + 2 * 80 + 20);
}

class ScrollTest : public LayoutTest {
protected:
    // A 400-tall viewport over a content of 30 rows of 100 (3000 tall).
    void SetUp() override {
        // The base fixture has to run first, because the canvas it sets up is the parent of
        // everything below.
        LayoutTest::SetUp();
        viewport = &Centered("Viewport", {600, 400});
        viewport->gameObject().AddComponent<RectMask2D>();
        // Stretched to the viewport's width and hung from its top edge. The height starts at 0 and
        // comes from the fitter; with the pivot on top it grows downwards, and the anchored y
        // equals the distance scrolled.
        content = &Ui("Content", viewport->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0});
        auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {200, 100};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        content->gameObject().AddComponent<ContentSizeFitter>();
        for (int i = 0; i < 90; ++i) {
            RectTransform& cell = RectTransform::Create("Level" + std::to_string(i), &content->transform());
            AddImage(cell);
            // The index is captured by value, so each button reports its own number after the loop
            // has ended.
            cell.gameObject().AddComponent<Button>()->onClick.AddListener([this, i] { tapped.push_back(i); });
        }
        scroll = viewport->gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        // Gives the content its height before a test starts; without it there would be no range to
        // scroll.
        world.TickFrames(1);
    }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> tapped;
};

TEST_F(ScrollTest, NormalizedPositionOneIsTheTopAndZeroTheBottom) {
    EXPECT_FLOAT_EQ(content->size().y, 3000);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The range is content minus viewport, 3000 - 400 = 2600. Position 0 is the full 2600 and 0.5
    // is half of it, 1300.
    EXPECT_NEAR(content->anchoredPosition().y, 2600, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 1300, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(7.0f);  // clamped
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    // The levels list scrolls to row 16 of 30 with a tween.
    Tw::VerticalNormalizedPos(*scroll, 1.0f - 16.0f / 30.0f, 0.25f);
    // Runs past the tween's 0.25 seconds, so the check sees the end value and not a step on the
    // way.
    world.TickSeconds(0.3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 16.0f / 30.0f, 1e-4f);
}

TEST_F(ScrollTest, ContentShorterThanTheViewportStaysAtTheTop) {
    // Leaves nine cells, which make three rows of 100 in a viewport 400 tall. There is nothing to
    // scroll, so asking for the bottom changes nothing and the position reads 1.
    for (int i = 9; i < 90; ++i) content->transform().GetChild(static_cast<size_t>(i)).gameObject().SetActive(false);
    world.TickFrames(1);
    EXPECT_FLOAT_EQ(content->size().y, 300);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollTest, DraggingScrollsInsteadOfTappingAndStopsAtTheEnds) {
    // Finger on the first row, dragged up 300 pixels: the content follows it.
    input().PointerDown({400, 1100});
    world.TickFrames(1);
    // A tick follows each move, so the drag is spread over ten frames of 30 pixels and the list
    // has a speed to keep when the finger lifts.
    for (int step = 1; step <= 10; ++step) {
        input().PointerMove({400, 1100.0f + 30.0f * static_cast<float>(step)});
        world.TickFrames(1);
    }
    input().PointerUp({400, 1400});
    world.TickFrames(1);
    EXPECT_TRUE(tapped.empty());
    EXPECT_GT(content->anchoredPosition().y, 250);  // the first 10 pixels start the drag
    EXPECT_GT(scroll->velocity(), 0.0f);  // and it glides on
    float afterRelease = content->anchoredPosition().y;
    world.TickSeconds(0.5);
    EXPECT_GT(content->anchoredPosition().y, afterRelease);
    // Dragging far down stops at the top.
    input().PointerDown({400, 1000});
    world.TickFrames(1);
    // This first move of 20 pixels passes the 10 that start a drag; the long move after it then
    // pulls the content against its top end.
    input().PointerMove({400, 980});
    world.TickFrames(1);
    input().PointerMove({400, 100});
    world.TickFrames(1);
    input().PointerUp({400, 100});
    world.TickFrames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    // A still tap on a cell taps it: the first cell of the top row.
    Tap({400, 1100});
    // The first cell covers screen x 240..440 and y 1060..1160 when the list is at its top.
    // Exactly one entry also shows that neither drag counted as a tap.
    EXPECT_EQ(tapped, std::vector<int>{0});
}

// The wheel over the list turns it a notch at a time, as far as its ends,
// and taps nothing; away from the list it does nothing.
TEST_F(ScrollTest, TheMouseWheelOverTheViewScrollsItWithinItsEnds) {
    // The turns build on each other, each starting where the last one ended. A notch is 120 units:
    // two down give 240, one up 120, ten up stop at 0. The mouse at x 40 is left of the viewport,
    // which starts at 240, so that turn changes nothing. A thousand down stop at 2600, and half a
    // notch up gives 2540.
    const struct {
        Vec2 mouse;
        float notches;
        float contentY;
    } turns[] = {{{540, 960}, -2.0f, 240}, {{540, 960}, 1.0f, 120},   {{540, 960}, 10.0f, 0},
                 {{40, 960}, -3.0f, 0},    {{540, 960}, -1e3f, 2600}, {{540, 960}, 0.5f, 2540}};
    for (const auto& turn : turns) {
        // The pointer is moved before the wheel turns, since its position decides whether the list
        // is the one to scroll.
        input().PointerMove(turn.mouse);
        input().Scroll(turn.notches);
        world.TickFrames(1);
        EXPECT_NEAR(content->anchoredPosition().y, turn.contentY, 1e-2f) << turn.notches;
    }
    EXPECT_TRUE(tapped.empty());
    // Unlike a released drag, the wheel leaves no glide behind.
    EXPECT_FLOAT_EQ(scroll->velocity(), 0.0f);
}

TEST_F(UiTest, SafeAreaAnchorsThePanelToTheClearPartOfTheScreen) {
    // Screen y runs upwards, so the clear part is 60..1800: 60 pixels are lost below and 120
    // above.
    Screen::SetSafeArea(Rect{0, 60, 1080, 1740});  // a notch on top, a bar below
    RectTransform& panel = Ui("SafePanel", canvasObject->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    auto* safe = panel.gameObject().AddComponent<SafeArea>();
    // No tick is needed: adding the component already sets the anchors, as fractions of the
    // screen. The panel's size delta is zero, so its rectangle is exactly the span between them.
    ExpectNear(panel.anchorMin, {0, 60.0f / 1920});
    ExpectNear(panel.anchorMax, {1, 1800.0f / 1920});
    Rect r = panel.ScreenRect();
    ExpectNear({r.y, r.yMax()}, {60, 1800}, 1e-2f);
    // Applied once: a later change of the safe area needs a refresh.
    Screen::SetSafeArea(std::nullopt);
    world.TickFrames(1);
    ExpectNear(panel.anchorMax, {1, 1800.0f / 1920});
    // With no safe area set, the full screen counts as clear and the top anchor goes from 0.9375
    // to 1.
    safe->Refresh();
    ExpectNear(panel.anchorMax, {1, 1});
}

}  // namespace
