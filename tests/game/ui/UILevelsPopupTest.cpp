/*
 * Builds the shipped levels screen in a world with a recording backend and checks its filling,
 * cell states, pulse, scrolling, taps and closing. Tests that need the list open make a catalogue
 * and hand it to OpenOn, which sets the current level, fills the list once, opens it and ticks the
 * world until the opening has played; they then read the cells or click objects by name. Level ids
 * count from 0, while the numbers shown and the names of the level cells count from 1. The scroll
 * arithmetic is a static function, tested on its own without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/Level.h"
#include "game/data/LevelManager.h"
#include "game/ui/UILevelItem.h"
#include "game/ui/UILevelsPopup.h"
#include "game/ui/UILevelsScreen.h"
#include "tests/support/RecordingBackend.h"

using Halvex::Plink::GameData;
using Halvex::Plink::Level;
using Halvex::Plink::UILevelItem;
using Halvex::Plink::UILevelsPopup;
using State = Halvex::Plink::UILevelItem::State;

namespace {

// `count` levels: the ones before `current` won, except those in `skipped`;
// `current` in progress; the rest locked.
std::vector<Level> Catalogue(int count, int current, std::vector<int> skipped = {}) {
    std::vector<Level> levels;
    for (int i = 0; i < count; ++i) {
        Level level;
        level.id = i;
        level.unlocked = i <= current;
        level.inProgress = i == current;
        // Catalogue(10, 2, {1}) gives level 0 passed, level 1 unlocked but not passed, level 2 in
        // progress and 3 to 9 locked. An id in `skipped` at or after `current` changes nothing, as
        // those levels are not passed anyway.
        level.passed = i < current && std::find(skipped.begin(), skipped.end(), i) == skipped.end();
        levels.push_back(level);
    }
    return levels;
}

// The shipped levels list on a recorded screen, the trace in memory.
class UILevelsList : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::Reset();
        Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
        Engine::Trace::Clear();
        Engine::Trace::OpenInMemory();
        world = std::make_unique<Engine::World>();
        world->System<Engine::RenderSystem>().SetBackend(std::make_shared<RecordingBackend>());
        world->System<Engine::RenderSystem>().sortingLayers().SetLayers({"Default", "Popup"});
        std::string error;
        popup = Halvex::Plink::UILevelsScreen::Build(nullptr, &error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use popup
        // without checking it for null.
        ASSERT_NE(popup, nullptr) << error;
        popup->menu.onLevelListSelectLevelClicked = [this](int id) { selected.push_back(id); };
    }
    void TearDown() override {
        // The world goes while the trace is still open and the game data still set. popup is a
        // plain pointer into what was built there and must not be used after this.
        world.reset();
        Engine::Trace::Close();
        Engine::Trace::Clear();
        GameData::Reset();
    }

    void OpenOn(const std::vector<Level>& levels, int current) {
        // Set before OnOpen, since opening scrolls to the level held here.
        GameData::levelData.Current = current;
        // `levels` counts only on the first call. A second opening in the same test keeps the
        // cells it has, and just the current level changes.
        if (!popup->IsInitiated()) popup->InitData(levels);
        popup->OnOpen();
        world->TickSeconds(0.6);  // scaled in, then scrolled
    }
    int Cells() const { return static_cast<int>(popup->contentContainer->transform().childCount()); }
    // The index equals the id because the catalogues number levels by position. Fillers are not in
    // this list, so the id has to be that of a real level.
    UILevelItem& Item(int id) { return *popup->listLevelItem[static_cast<size_t>(id)]; }
    static bool Shown(const Engine::Weak<Engine::GameObject>& part) { return part->activeSelf(); }

    std::unique_ptr<Engine::World> world;
    UILevelsPopup* popup = nullptr;
    std::vector<int> selected;
};

// `total` is the larger of `levels` and 150: 120 levels get 30 fillers, 160 levels get none, and
// an empty catalogue leaves 150 fillers.
struct FillCase {
    int levels;
    int total;
};

class UILevelsFill : public UILevelsList, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UILevelsFill, TheGridHoldsEveryLevelAndFillersUpToOneHundredFifty) {
    const FillCase c = GetParam();
    popup->InitData(Catalogue(c.levels, 0));
    EXPECT_TRUE(popup->IsInitiated());
    EXPECT_EQ(static_cast<int>(popup->listLevelItem.size()), c.levels);
    EXPECT_EQ(popup->totalLevelNum, c.total);
    EXPECT_EQ(Cells(), c.total);
    // Made once: a second call adds nothing.
    popup->InitData(Catalogue(c.levels, 0));
    EXPECT_EQ(Cells(), c.total);
}

INSTANTIATE_TEST_SUITE_P(Counts, UILevelsFill,
                         ::testing::Values(FillCase{120, 150}, FillCase{150, 150}, FillCase{160, 160}, FillCase{0, 150},
                                           FillCase{5, 150}));

TEST_F(UILevelsList, EachCellShowsTheFirstStateThatAppliesAndItsTwoDigitNumber) {
    struct Case {
        Level level;
        State state;
        const char* number;  // "" when hidden
    };
    // After the id the flags are passed, in progress and unlocked. {98, false, false, true} is
    // therefore open but neither passed nor current, which makes it Skipped. The number shown is
    // the id plus one, padded to two digits: 6 gives "07", 149 gives "150".
    const Case cases[] = {
        {{0, true, true, true}, State::InProgress, "01"},  // in progress wins over passed
        {{6, true, false, true}, State::Done, "07"},
        {{98, false, false, true}, State::Skipped, "99"},
        {{99, false, false, false}, State::Locked, ""},
        {{149, true, false, true}, State::Done, "150"},
    };
    std::vector<Level> levels = Catalogue(150, 3);
    // Level 3 stays in progress from the catalogue while level 0 is made so here; each cell goes
    // by its own level's flags.
    for (const Case& c : cases) levels[static_cast<size_t>(c.level.id)] = c.level;
    popup->InitData(levels);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level.id);
        UILevelItem& item = Item(c.level.id);
        EXPECT_EQ(item.DisplayState(), c.state);
        EXPECT_EQ(Shown(item.lockedComponent), c.state == State::Locked);
        EXPECT_EQ(Shown(item.inProgressComponent), c.state == State::InProgress);
        EXPECT_EQ(Shown(item.doneComponent), c.state == State::Done);
        EXPECT_EQ(Shown(item.skipComponent), c.state == State::Skipped);
        EXPECT_EQ(item.textLevelNum->gameObject().activeSelf(), c.number[0] != '\0');
        if (c.number[0] != '\0') {
            EXPECT_EQ(item.textLevelNum->text, c.number);
        }
    }
}

TEST_F(UILevelsList, TheCurrentCellPulsesUntilAnotherLevelIsCurrent) {
    OpenOn(Catalogue(20, 6), 6);
    // This reference is used again after Refresh, so the test relies on Refresh updating the cells
    // in place and not making new ones.
    Engine::Transform& pulse = Item(6).inProgressComponent->transform();
    EXPECT_TRUE(Item(6).IsPulsing());
    EXPECT_FALSE(Item(5).IsPulsing());
    // OpenOn has already run 0.6 s of the pulse.
    world->TickSeconds(0.4);  // 1 s since the pulse began: at its peak
    EXPECT_NEAR(pulse.localScale().x, UILevelItem::kPulseScale, 0.01f);
    world->TickSeconds(0.5);
    EXPECT_NEAR(pulse.localScale().x, 1.075f, 0.01f);  // on its way back

    // The catalogue moves on; the list is refreshed from it.
    auto* catalogue = Engine::GameObject::Create("LevelManager")->AddComponent<Halvex::Plink::LevelManager>();
    catalogue->Levels() = Catalogue(20, 7);
    popup->Refresh();
    EXPECT_FALSE(Item(6).IsPulsing());
    // The pulse was stopped partway, at about 1.075, so stopping has to put the scale back and not
    // just leave it where it was.
    EXPECT_FLOAT_EQ(pulse.localScale().x, 1.0f);
    EXPECT_EQ(Item(6).DisplayState(), State::Done);
    EXPECT_EQ(Item(7).DisplayState(), State::InProgress);
    EXPECT_TRUE(Item(7).IsPulsing());
}

struct ScrollCase {
    int current;
    int total;
    int perRow;
    float position;
};

class UILevelsScroll : public ::testing::TestWithParam<ScrollCase> {};

// Position 1 is the top of the list and 0 the bottom. Past the middle the row is ceil(current /
// perRow), otherwise floor((current - 1) / perRow), and the position is 1 - row / rows, held
// between 0 and 1. Levels 75 and 76 of 150 thus get rows 14 and 16, or 0.533 and 0.467, though
// they are neighbours. A list shorter than one row stays at the top.
TEST_P(UILevelsScroll, TheCurrentLevelsRowGivesAPositionHeldInsideTheList) {
    const ScrollCase c = GetParam();
    EXPECT_NEAR(UILevelsPopup::NormalizedPositionFor(c.current, c.total, c.perRow), c.position, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UILevelsScroll,
    ::testing::Values(ScrollCase{80, 150, 5, 1.0f - 16.0f / 30.0f},  // past the middle: ceil(80 / 5)
                      ScrollCase{75, 150, 5, 1.0f - 14.0f / 30.0f},  // not past it: floor(74 / 5)
                      ScrollCase{76, 150, 5, 1.0f - 16.0f / 30.0f},  // ceil(15.2)
                      ScrollCase{0, 150, 5, 1.0f},                   // floor(-0.2) = -1 would pass the top
                      ScrollCase{149, 150, 5, 0.0f},                 // ceil(29.8) = 30 rows: the bottom
                      ScrollCase{151, 152, 5, 0.0f},                 // past the last full row
                      ScrollCase{3, 4, 5, 1.0f},                     // less than a row
                      ScrollCase{10, 150, 0, 1.0f - 9.0f / 150.0f}));  // no grid: one per row

TEST_F(UILevelsList, OpeningScrollsToTheCurrentLevelWithinTheList) {
    OpenOn(Catalogue(150, 80), 80);
    EXPECT_EQ(popup->CellsPerRow(), 5);
    // Level 80 is past the middle of 150, so the row is 16 of 30 and the position about 0.467.
    EXPECT_NEAR(popup->scrollRect->verticalNormalizedPosition(), 1.0f - 16.0f / 30.0f, 0.01f);
    popup->OnClose();
    // The list is already filled, so this opening differs only in its current level, and has to
    // scroll back up from where the last one ended.
    OpenOn(Catalogue(150, 0), 0);
    EXPECT_FLOAT_EQ(popup->scrollRect->verticalNormalizedPosition(), 1.0f);
}

TEST_F(UILevelsList, ATapStartsAnUnlockedLevelAndALockedCellIgnoresIt) {
    OpenOn(Catalogue(10, 2, {1}), 2);
    Engine::EventSystem& events = world->System<Engine::EventSystem>();
    // Cell names count from 1, so this is id 5, beyond the current id 2.
    events.ClickByName("Level6");  // locked
    events.ClickByName("LevelFake30");  // a filler
    EXPECT_TRUE(selected.empty());
    events.ClickByName("Level2");  // skipped, so unlocked
    events.ClickByName("Level3");  // current
    // The callback gets ids, one less than the numbers in the names, in the order of the taps.
    EXPECT_EQ(selected, (std::vector<int>{1, 2}));
}

TEST_F(UILevelsList, CloseAsksTheLobbyAndTheWayBackClosesTheList) {
    int backs = 0, mains = 0;
    popup->menu.onBackInLevelListPopup = [&backs] { ++backs; };
    popup->menu.backToMainFromOtherPopup = [&mains] { ++mains; };
    OpenOn(Catalogue(10, 0), 0);
    world->System<Engine::EventSystem>().ClickByName("buttonClose");
    EXPECT_EQ(backs, 1);
    // The button above was answered only by the counting callback; here the test itself takes the
    // way back, which tells the menu and closes the list.
    popup->OnCloseWithBack();
    EXPECT_EQ(mains, 1);
    EXPECT_FALSE(popup->IsOpening());
    std::vector<std::string> traced;
    for (const auto& entry : Engine::Trace::Entries()) {
        // The defaults let entries without these keys be passed over instead of throwing.
        if (entry.value("kind", "") == Engine::Trace::kPopup && entry.value("name", "") == "UILevelsPopup") {
            traced.push_back(entry.value("state", ""));
        }
    }
    // One entry of each state: the button and the way back together record a single closing.
    EXPECT_EQ(traced, (std::vector<std::string>{"open", "closed"}));
}

}  // namespace
