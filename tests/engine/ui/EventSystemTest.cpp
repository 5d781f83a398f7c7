/*
 * Sends taps and pointer events to a canvas of buttons and checks which button reacts. MakeButton
 * builds a button whose listener adds its name to clicks, so clicks tells which buttons fired and
 * in what order. Buttons are placed from the centre of the screen, which is (540, 960) in pointer
 * coordinates with y growing upwards, so a button at (0, -300) is tapped at (540, 660). Where a
 * test sends raw pointer events it ticks after each one, so that the event system handles them one
 * at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace Engine;

namespace {

class EventSystemTest : public UiTest {
protected:
    // A 200 × 100 button with an image and a label, counting its clicks.
    Button& MakeButton(std::string name, Vec2 position, Transform* parent = nullptr) {
        RectTransform& rect = Centered(name, {200, 100}, position, parent);
        AddImage(rect);
        // The label's anchors span the whole button, so it covers the same area as the image. Its
        // name is the button's plus Label, which later tests use to look it up.
        RectTransform& label = Ui(name + "Label", rect.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        label.gameObject().AddComponent<Text>()->text = name;
        auto* button = rect.gameObject().AddComponent<Button>();
        // The name is copied into the listener, which outlives this call, while clicks is reached
        // through the fixture.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return *button;
    }

    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ATapClicksTheButtonUnderTheFinger) {
    MakeButton("Play", {0, -300});
    Tap({540, 660});
    Tap({540, 960});  // nothing there
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(EventSystemTest, TheTopmostTargetGetsTheTap) {
    // Hierarchy order inside a canvas, then canvas order.
    MakeButton("Under", {});
    // Added last under the same parent, so it is drawn above the first button and is hit first.
    MakeButton("Over", {});
    EXPECT_EQ(events().Raycast({540, 960})->gameObject().name(), "Over");
    GameObject* popupObject = GameObject::Create("PopupCanvas");
    auto* popup = popupObject->AddComponent<Canvas>();
    popup->sortingOrder = 6;
    MakeButton("Popup", {}, &popupObject->transform());
    Tap({540, 960});
    // The order is read again for each tap, so changing it takes effect without rebuilding the
    // canvas.
    popup->sortingOrder = -1;  // now behind the main canvas
    Tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Popup", "Over"}));
}

TEST_F(EventSystemTest, ANestedCanvasWithOverrideSortingSortsOnItsOwnOrder) {
    GameObject* otherObject = GameObject::Create("OtherCanvas");
    otherObject->AddComponent<Canvas>()->sortingOrder = 5;
    MakeButton("Other", {}, &otherObject->transform());
    RectTransform& popupRoot = Ui("Popup", canvasObject->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    // Without overrideSorting the nested canvas sorts as part of its parent, so the canvas with
    // order 5 wins the first tap. With it, its own order 6 beats 5.
    auto* nested = popupRoot.gameObject().AddComponent<Canvas>();
    MakeButton("Nested", {}, &popupRoot.transform());
    Tap({540, 960});  // drawn with the main canvas (order 0), under the other canvas
    nested->overrideSorting = true;
    nested->sortingOrder = 6;
    Tap({540, 960});
    world.TickFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Other", "Nested"}));
    // and it draws last, with its parent's placement
    ASSERT_TRUE(backend->ColorAt({545, 950}));
    // The last renderer in the sorted list is drawn on top, so drawing order and tap order agree.
    EXPECT_EQ(world.System<RenderSystem>().SortedScreenRenderers(world).back(), nested);
}

TEST_F(EventSystemTest, AnActiveBlockerSwallowsTapsAndLetsThemThroughOnceHidden) {
    MakeButton("Claim", {});
    RectTransform& blocker = Ui("Blocker", canvasObject->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    AddImage(blocker, Color::Clear());  // transparent, yet a raycast target
    Tap({540, 960});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(events().IsPointerOverUI({10, 10}));
    // A click by name goes through the same hit test as a finger, so it fails while another target
    // covers the button.
    EXPECT_EQ(events().ClickByName("Claim"), nullptr);
    blocker.gameObject().SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"Claim"});
    EXPECT_FALSE(events().IsPointerOverUI({10, 10}));
}

TEST_F(EventSystemTest, ButtonsThatCannotClickDoNot) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing. They get
        // both objects, as the last case switches off the group and not the button.
        void (*disable)(Button&, GameObject& groupObject);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b, GameObject&) { b.interactable = false; }},
        {"inactive", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }},
        {"component disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }},
        {"group not interactable", [](Button&, GameObject& g) { g.GetComponent<CanvasGroup>()->interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform& group = Ui("Group", canvasObject->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
        group.gameObject().AddComponent<CanvasGroup>();
        Button& button = MakeButton("Skip", {}, &group.transform());
        c.disable(button, group.gameObject());
        Tap({540, 960});
        EXPECT_EQ(events().ClickByName("Skip"), nullptr);
        // Click called from code obeys the same conditions as a tap and reports the refusal by
        // returning false.
        EXPECT_FALSE(button.Click());
        EXPECT_TRUE(clicks.empty());
        // Each case builds a button with the same name in the same place, so the old group has to
        // be gone before the next one. The tick lets the destruction take effect.
        GameObject::Destroy(&group.gameObject());
        world.TickFrames(1);
    }
}

TEST_F(EventSystemTest, ANonInteractableButtonStillStopsTheTap) {
    Button& under = MakeButton("Under", {});
    Button& over = MakeButton("Over", {});
    over.interactable = false;
    // The upper button takes the hit although it cannot click, and the tap is not handed on to the
    // one below.
    Tap({540, 960});
    EXPECT_TRUE(clicks.empty());
    // Tints are brought up to date during a frame, so one has to pass before they are compared.
    world.TickFrames(1);
    EXPECT_EQ(over.graphic()->stateTint(), over.disabledColor);
    EXPECT_EQ(under.graphic()->stateTint(), under.normalColor);
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockRaycastsLetsTapsThrough) {
    MakeButton("Under", {});
    RectTransform& overlay = Ui("Overlay", canvasObject->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    AddImage(overlay, {0, 0, 0, 0.5f});
    // The overlay's image would catch the tap if the group did not take it out of the hit test.
    overlay.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(EventSystemTest, ReleasingOffTheButtonOrCancellingDoesNotClick) {
    Button& play = MakeButton("Play", {});
    input().PointerDown({540, 960});
    world.TickFrames(1);
    EXPECT_TRUE(play.isPressed());
    EXPECT_EQ(play.graphic()->stateTint(), play.pressedColor);
    // The button is 100 high around y = 960, so 1500 is well outside it. A click needs both press
    // and release on the button.
    input().PointerMove({540, 1500});
    world.TickFrames(1);
    input().PointerUp({540, 1500});
    world.TickFrames(1);
    EXPECT_FALSE(play.isPressed());
    input().PointerDown({540, 960});
    world.TickFrames(1);
    // The finger is still over the button here, so it is the cancel alone that prevents the click.
    input().PointerCancel();
    world.TickFrames(1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(play.isPressed());
}

TEST_F(EventSystemTest, ClickByNameTapsTheCentreOfTheNamedObject) {
    MakeButton("Settings", {300, 700});
    // The screen centre plus the button's position: 540 + 300 and 960 + 700.
    EXPECT_EQ(events().ScreenCenterOf("Settings"), Vec2(840, 1660));
    // The label is named too: a tap on it goes to the button above it.
    EXPECT_NE(events().ClickByName("SettingsLabel"), nullptr);
    EXPECT_EQ(events().ClickByName("Nowhere"), nullptr);
    // One entry, from the tap on the label: a hit on a child counts for the button above it. The
    // unknown name adds nothing.
    EXPECT_EQ(clicks, std::vector<std::string>{"Settings"});
}

TEST_F(EventSystemTest, ListenersWithADestroyedOwnerAreSkipped) {
    Button& play = MakeButton("Play", {});
    GameObject* owner = GameObject::Create("Owner");
    int calls = 0;
    // This listener is tied to an owner, unlike the one from MakeButton. After the owner is
    // destroyed, the second click runs just the unowned one, so calls stays at 1 while clicks
    // reaches 2.
    play.onClick.AddListener(owner, [&calls] { ++calls; });
    play.Click();
    GameObject::Destroy(owner);
    world.TickFrames(1);
    play.Click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clicks.size(), 2u);
    play.onClick.RemoveAllListeners();
    play.Click();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, InstantiatedButtonsKeepReferencesInsideTheirOwnTree) {
    Button& original = MakeButton("Cell", {});
    // The graphic is set to the button's own child, so a plain copy of the pointer would leave the
    // new button tinting the old label.
    original.targetGraphic = original.transform().Find("CellLabel")->gameObject().GetComponent<Graphic>();
    GameObject* copy = GameObject::Instantiate(original.gameObject(), &canvasObject->transform());
    auto* button = copy->GetComponent<Button>();
    EXPECT_EQ(button->onClick.listenerCount(), 0u);  // code listeners belong to the original's handlers
    EXPECT_EQ(button->graphic(), copy->transform().Find("CellLabel")->gameObject().GetComponent<Graphic>());
    // A reference out of the copied tree is kept as it is.
    button->targetGraphic = original.graphic();
    // Here the target lies outside the tree being copied, so there is no counterpart to switch to
    // and the pointer stays.
    GameObject* second = GameObject::Instantiate(*copy, &canvasObject->transform());
    EXPECT_EQ(second->GetComponent<Button>()->graphic(), original.graphic());
}

TEST_F(EventSystemTest, IsPointerOverUIFollowsTheFinger) {
    MakeButton("Hint", {0, -800});
    input().PointerDown({540, 160});
    world.TickFrames(1);
    EXPECT_TRUE(events().IsPointerOverUI());
    // The finger is still down and has moved to an empty spot. Without an argument the check uses
    // the current pointer position, not the place of the press.
    input().PointerMove({540, 960});
    world.TickFrames(1);
    EXPECT_FALSE(events().IsPointerOverUI());
}

}  // namespace
