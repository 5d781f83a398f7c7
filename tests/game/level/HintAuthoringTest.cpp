/*
 * Drives the hint authoring tool as a designer would: tap panel buttons to add markers for a cat,
 * drag them into place, and save them as the level's hint. The hint file is built from three text
 * pieces, so the tests can compare bytes and show that a save touches just the entry of its own
 * level. Markers, trail strips and buttons live in the hint controller, and the helpers here read
 * them by zero-based cat index, while object names count from 1. A last test without the fixture
 * covers the game outside the editor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/Utils.h"
#include "game/level/HintAuthoringPanel.h"
#include "game/level/HintIconPlus.h"
#include "tests/game/level/HintFixture.h"

namespace LevelTest {
namespace {

using Halvex::Plink::HintIconPlus;
using Halvex::Plink::Utils;

// A file as the shipped one is laid out, and an entry written by hand.
const std::string kHead = R"({
 "ListHints": [
  {
   "levelName": "level_1",
   "ListItems": [
    {
     "itemIndex": 0,
     "ListPos": [
      {
       "pos": {
        "x": 0,
        "y": -5.5
       }
      }
     ]
    }
   ]
  },
  )";
// The first position of each item is where the cat stands; the ones after it are the points its
// line passes through.
const std::string kAuthored = R"({"levelName": "authored", "ListItems": [
    {"itemIndex": 0, "ListPos": [{"pos": {"x": -2, "y": -4}}, {"pos": {"x": -3, "y": 1}}, {"pos": {"x": -2, "y": 5}}]},
    {"itemIndex": 1, "ListPos": [{"pos": {"x": 2, "y": -4}}, {"pos": {"x": 2, "y": 5}}]}]})";
// The spacing differs from the first entry on purpose of comparison: reading the file and writing
// it all out again would change these bytes.
const std::string kTail = R"(,
  {"levelName": "level_7",  "ListItems": [{"itemIndex": 0, "ListPos": [{"pos": {"x": 1.25, "y": -3}}]}]}
 ]
}
)";

// The authoring tool: the program run as the editor, its hint file in a folder of the test's own.
class HintAuthoring : public HintPlay {
protected:
    // The editor flag is set before the base fixture builds its objects, because a hint controller
    // made with the flag off has no panel. The process id in the file name keeps test processes
    // running side by side off each other's file.
    void SetUp() override {
        Utils::SetEditor(true);
        HintPlay::SetUp();
        file = std::filesystem::temp_directory_path() / ("whiskerby-authoring-" + std::to_string(::getpid()) + ".json");
        original = kHead + kAuthored + kTail;
        std::ofstream(file, std::ios::binary) << original;
        hints().pathEditor = file.string();
        UseHints(original);
    }
    // The editor flag is global and outlives the fixture, so it must be switched off for the tests
    // that follow.
    void TearDown() override {
        std::filesystem::remove(file);
        HintPlay::TearDown();
        Utils::SetEditor(false);
    }

    // Read in binary, as it was written, so that the comparisons see the exact bytes.
    std::string Saved() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The frame after the click lets its effects settle. A failed assertion here leaves only this
    // helper, and the test itself goes on.
    void Tap(const std::string& name) {
        ASSERT_NE(world.System<Engine::EventSystem>().ClickByName(name), nullptr) << name;
        world.TickFrames(1);
    }
    // There is no range check, so a test should assert the marker count first.
    HintIconPlus& Marker(int cat, size_t k) { return *hints().listHintIcon[static_cast<size_t>(cat)][k]; }
    size_t Markers(int cat) { return hints().listHintIcon[static_cast<size_t>(cat)].size(); }
    // Destroyed strips can stay in the list until the frame ends, so empty and pending entries are
    // not counted.
    size_t TrailStrips(int cat) {
        size_t live = 0;
        for (const auto& s : hints().listHintDemoFoot[static_cast<size_t>(cat)]) live += s && !s->IsDestroyPending();
        return live;
    }
    // The parsed data is kept in a member because the returned pointer comes from it; the next
    // call replaces it. Null means the file did not parse or has no such level.
    const Halvex::Plink::HintLevel* SavedLevel(const std::string& name) {
        saved = Halvex::Plink::HintData::Parse(Saved());
        return saved ? saved->Find(name) : nullptr;
    }

    std::filesystem::path file;
    std::string original;
    std::optional<Halvex::Plink::HintData> saved;
};

TEST_F(HintAuthoring, TheDesignerAddsMarkersDragsThemAndSavesANewLevel) {
    Start(Cats(2, "level_new"));
    Tap("HintButtonCat1");
    ASSERT_EQ(Markers(0), 1u);
    EXPECT_EQ(Marker(0, 0).gameObject().name(), "hint-1-num-1");
    ExpectNear(Marker(0, 0).transform().position(), {-1.0f, 0.0f, 0.0f});
    // A new marker appears at (-1, 0), so this one is moved away before the next is added at the
    // same spot.
    Drag({{-1.0f, 0.0f}, {-3.0f, 1.0f}});
    Tap("HintButtonCat1");
    EXPECT_EQ(Marker(0, 1).gameObject().name(), "hint-1-num-2");
    // The press is (0.1, 0.1) off the marker's centre, so a release at (-2, 5) leaves it at (-2.1,
    // 4.9).
    Drag({{-0.9f, 0.1f}, {-2.0f, 5.0f}});  // a press near the marker takes it, keeping the grab offset
    Tap("HintButtonCat2");
    Drag({{-1.0f, 0.0f}, {2.0f, 5.0f}});
    // There is one strip per marker: from the cat to the first marker, then from marker to marker.
    EXPECT_EQ(TrailStrips(0), 2u);
    EXPECT_EQ(TrailStrips(1), 1u);
    EXPECT_EQ(session->level()->CurrentState(), Halvex::Plink::LevelState::Idle) << "dragging markers draws no line";

    Tap("HintButtonSave");
    EXPECT_NE(hints().panel()->status().find("saved level_new"), std::string::npos) << hints().panel()->status();
    const std::string text = Saved();
    // The last "]}]}" closes the level_7 entry, so the kept part stops before the closing brackets
    // of the list, where the new entry goes in.
    const std::string kept = original.substr(0, original.rfind("]}]}") + 4);  // through the last entry
    EXPECT_EQ(text.substr(0, kept.size()), kept) << "the other entries keep every byte";
    const auto* level = SavedLevel("level_new");
    ASSERT_NE(level, nullptr) << text;
    ASSERT_EQ(level->ListItems.size(), 2u);
    using Points = std::vector<Vec2>;
    auto points = [](const Halvex::Plink::HintItem& item) {
        Points out;
        for (const auto& p : item.ListPos) out.push_back(p.pos);
        return out;
    };
    // The cat's own position is saved ahead of the markers, so two markers become three points.
    EXPECT_EQ(points(level->ListItems[0]), (Points{kOrangeCat, {-3.0f, 1.0f}, {-2.1f, 4.9f}}));
    EXPECT_EQ(points(level->ListItems[1]), (Points{kGreenCat, {2.0f, 5.0f}}));
    EXPECT_EQ(saved->ListHints.size(), 4u);

    // What was saved is the level's hint from now on.
    Start(Cats(2, "level_new"));
    ASSERT_TRUE(hints().hintAvailable);
    hints().Show();
    // Three points give two strips and two points give one, 3 in all.
    EXPECT_EQ(Strips().size(), 3u);
}

TEST_F(HintAuthoring, SavingALevelWithAnEntryReplacesOnlyThatEntry) {
    Start(Cats(2, "authored"));
    Tap("HintButtonGetDemo");
    // The saved items hold 3 and 2 positions; the first of each is the cat and gets no marker,
    // leaving 2 and 1.
    ASSERT_EQ(Markers(0), 2u);
    ASSERT_EQ(Markers(1), 1u);
    EXPECT_EQ(Marker(1, 0).gameObject().name(), "hint-2-num-1");
    ExpectNear(Marker(0, 0).transform().position(), {-3.0f, 1.0f, 0.0f});
    EXPECT_EQ(TrailStrips(0), 2u);
    EXPECT_EQ(hints().listHintDemoFoot[0][0]->GetComponent<Engine::SpriteRenderer>()->sortingOrder, 15);
    Drag({{-3.0f, 1.0f}, {-3.5f, 1.5f}});
    Tap("HintButtonSave");

    const std::string text = Saved();
    // The text before and after the edited entry must match byte for byte, whatever the new entry
    // looks like.
    EXPECT_EQ(text.substr(0, kHead.size()), kHead);
    EXPECT_EQ(text.substr(text.size() - kTail.size()), kTail);
    const auto* level = SavedLevel("authored");
    ASSERT_NE(level, nullptr);
    // Marker 0 is position 1 in the saved list, because position 0 is the cat.
    EXPECT_EQ(level->ListItems[0].ListPos[1].pos, (Vec2{-3.5f, 1.5f}));
    EXPECT_EQ(saved->ListHints.size(), 3u);
}

TEST_F(HintAuthoring, RemovedMarkersLeaveTheOthersInOrder) {
    Start(Cats(1, "level_new"));
    for (float y : {0.0f, 2.0f, 4.0f}) {
        hints().OnCatButtonClicked(0);
        hints().listHintIcon[0].back()->transform().SetPosition({-1.0f, y, 0.0f});
    }
    // The markers were placed directly and not dragged, so the strips are rebuilt by hand.
    hints().OnRefreshDemoAllClicked();
    // Taken before the middle marker goes, since index 2 no longer exists afterwards.
    Engine::GameObject* third = &Marker(0, 2).gameObject();
    Engine::GameObject::Destroy(&Marker(0, 1).gameObject());
    world.TickFrames(1);
    ASSERT_EQ(Markers(0), 2u);
    // The marker made third has moved up to index 1. Removing it next must use that index, not the
    // one it was made with.
    EXPECT_EQ(Marker(0, 1).iconIndex, 1);
    Engine::GameObject::Destroy(third);  // it was made as index 2
    world.TickFrames(1);
    ASSERT_EQ(Markers(0), 1u);
    ExpectNear(Marker(0, 0).transform().position(), {-1.0f, 0.0f, 0.0f});
    EXPECT_EQ(TrailStrips(0), 1u);

    Tap("HintButtonUndo");
    EXPECT_EQ(Markers(0), 0u);
    EXPECT_EQ(TrailStrips(0), 0u);
    Tap("HintButtonUndo");  // nothing left: nothing happens
}

TEST_F(HintAuthoring, ThePanelHasAButtonPerCatOfTheLevel) {
    ASSERT_NE(hints().panel(), nullptr);
    EXPECT_TRUE(hints().createHintPanelUI->activeSelf());
    Start(Cats(2, "a"));
    EXPECT_EQ(hints().listButtons.size(), 2u);
    Start(Cats(1, "b"));
    // The frame lets the buttons of the previous level disappear before they are searched by name.
    world.TickFrames(1);
    EXPECT_EQ(hints().listButtons.size(), 1u);
    auto& events = world.System<Engine::EventSystem>();
    EXPECT_NE(events.FindUiObject("HintButtonCat1"), nullptr);
    EXPECT_EQ(events.FindUiObject("HintButtonCat2"), nullptr);
}

TEST_F(HintAuthoring, ShowingTheHintPutsTheDemoAway) {
    Start(Cats(2, "authored"));
    Tap("HintButtonGetDemo");
    hints().Show();
    EXPECT_EQ(Markers(0), 0u);
    // Showing the hint clears the markers and also hides the demo's first child object, so two
    // trails are never drawn over each other.
    EXPECT_FALSE(hints().createHintParent->transform().GetChild(0).gameObject().activeSelf());
    EXPECT_EQ(Strips().size(), 3u);
    // The real hint is drawn at order -5, the demo strips at 15.
    EXPECT_EQ(Strips()[0]->sortingOrder, -5);
}

// A plain test, because the fixture would turn the editor on. The controller must work with
// neither a panel nor its UI object.
TEST(HintAuthoringOff, OutsideTheEditorThereIsNoPanel) {
    Engine::World world;
    auto* hints = Engine::GameObject::Create("Hints")->AddComponent<Halvex::Plink::HintController>();
    EXPECT_EQ(hints->panel(), nullptr);
    EXPECT_FALSE(hints->createHintPanelUI);
}

}  // namespace
}  // namespace LevelTest
