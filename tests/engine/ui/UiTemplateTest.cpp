/*
 * Builds UI object trees from JSON templates and checks them three ways: that the result behaves
 * as a working screen, that saving and rebuilding keeps the field values, and that bad data is
 * refused with a message naming the problem. The tests run in the fixture's 1080 by 1920 world,
 * where the UI component types and the "coin" sprite are registered before a template is read.
 * Objects are then found by their slash-separated path below the template's root.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestSupport.h"
#include "engine/core/Template.h"
#include "engine/render/Shape.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

using namespace Engine;

namespace {

// Header stretches across the top edge: both anchors sit at y 1 and the pivot is at its top, so
// sizeDelta gives a height of 160 and its middle lies 80 below the top. Coin and AddCoins are
// anchored to the left and right middle of that strip, 90 inwards. The tests look objects up by
// these names and index the Animator states by position, so renaming or reordering here breaks
// them.
constexpr const char* kHeader = R"({
  "name": "HeaderCanvas",
  "components": [{"type": "Canvas", "sortingOrder": 40}],
  "children": [
    {"name": "Header",
     "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                     "sizeDelta": [0, 160]},
                    {"type": "Image", "color": "#2b2d42"}],
     "children": [
       {"name": "Coin",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                        "anchoredPosition": [90, 0]},
                       {"type": "Image", "sprite": "coin"}]},
       {"name": "TextCoin",
        "components": [{"type": "RectTransform", "sizeDelta": [300, 80]},
                       {"type": "Text", "text": "0", "fontSize": 56, "alignment": 3, "bold": true},
                       {"type": "Animator", "defaultState": "Idle",
                        "states": [{"name": "Idle", "transitions": [{"trigger": "Show", "to": "Show"}]},
                                   {"name": "Show", "next": "Idle",
                                    "clip": {"tracks": [{"property": "scale", "keys": [[0, 1], [0.2, 1.3], [0.4, 1]]}]}}]}]},
       {"name": "AddCoins",
        "components": [{"type": "RectTransform", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                        "anchoredPosition": [-90, 0], "sizeDelta": [120, 120]},
                       {"type": "Image"},
                       {"type": "Button", "targetGraphic": "AddCoins", "transition": 2}]}
     ]}
  ]
})";

class UiTemplateTest : public UiTest {
protected:
    // The base SetUp has to be called by hand because this override replaces it, and it creates
    // the screen and canvas. The sprite must be registered before a template names it, since an
    // unknown sprite name makes the whole template fail.
    void SetUp() override {
        UiTest::SetUp();
        RegisterUiComponents();
        SpriteLibrary::Get().Register("coin", Sprite::FromShapes({Shape::Circle({0, 0}, 0.5f, Color::White())}));
    }
};

TEST_F(UiTemplateTest, AHeaderTemplateBuildsAWorkingScreen) {
    std::string error;
    GameObject* root = Template::InstantiateText(kHeader, nullptr, &error);
    // Fatal on purpose: the lines below dereference root, and the streamed error tells why the
    // build was refused.
    ASSERT_TRUE(root) << error;
    world.TickFrames(1);
    auto* coin = root->transform().Find("Header/Coin");
    ASSERT_TRUE(coin);
    // Coin sits 90 from the left edge and halfway down the 160 high header, so its centre is 80
    // below the top of the 1920 high screen: (90, 1840), with y counted upwards.
    ExpectNear(coin->gameObject().GetComponent<RectTransform>()->ScreenCenter(), {90, 1920 - 80});
    EXPECT_EQ(coin->gameObject().GetComponent<Image>()->sprite, SpriteLibrary::Get().Find("coin"));
    auto* add = root->transform().Find("Header/AddCoins")->gameObject().GetComponent<Button>();
    // The template writes the transition as the number 2, which has to arrive as Scale.
    EXPECT_EQ(add->transition, Button::Transition::Scale);
    // targetGraphic is a name in the JSON; here it names the button's own object, so it must
    // resolve to the Image beside the Button.
    EXPECT_EQ(add->graphic(), add->gameObject().GetComponent<Image>());
    int clicks = 0;
    add->onClick.AddListener([&clicks] { ++clicks; });
    // No frame is ticked before the count is checked, so the listener has to run inside
    // ClickByName itself.
    EXPECT_EQ(events().ClickByName("AddCoins"), add);
    EXPECT_EQ(clicks, 1);
    auto* animator = root->transform().Find("Header/TextCoin")->gameObject().GetComponent<Animator>();
    ASSERT_EQ(animator->states.size(), 2u);
    // A clip is as long as its last key time, 0.4 here.
    EXPECT_FLOAT_EQ(animator->states[1].clip.Length(), 0.4f);
    animator->SetTrigger("Show");
    // Half a second outlasts the 0.4 second Show clip, so the state's "next" has to have led back
    // to Idle by then.
    world.TickSeconds(0.5);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// Makes a round trip from text to objects to saved JSON and on to a second set of objects. The
// checks read the second tree, so a field passes if it was both written by Save and understood
// again by Instantiate. The first tree is still alive meanwhile, which is why lookups start from
// again and not from a world-wide name.
TEST_F(UiTemplateTest, SavingGivesBackTheFields) {
    GameObject* root = Template::InstantiateText(kHeader);
    ASSERT_TRUE(root);
    nlohmann::ordered_json saved = Template::Save(*root);
    std::string error;
    GameObject* again = Template::Instantiate(saved, nullptr, &error);
    ASSERT_TRUE(again) << error;
    auto* text = again->transform().Find("Header/TextCoin")->gameObject().GetComponent<Text>();
    // Written as the number 3 in the template.
    EXPECT_EQ(text->alignment, TextAnchor::MiddleLeft);
    EXPECT_TRUE(text->bold);
    EXPECT_FLOAT_EQ(text->fontSize, 56);
    auto* rect = again->transform().Find("Header/Coin")->gameObject().GetComponent<RectTransform>();
    ExpectNear(rect->anchoredPosition(), {90, 0});
    EXPECT_EQ(again->transform().Find("Header/TextCoin")->gameObject().GetComponent<Animator>()->states[1].next, "Idle");
}

TEST_F(UiTemplateTest, BadUiDataIsAClearError) {
    struct Case {
        const char* json;
        // A fragment that must occur somewhere in the error, so the rest of the wording can change
        // freely.
        const char* message;
    };
    // In order: an unregistered sprite, a padding with two numbers, a state without a name, a
    // track property that is not in the accepted list, and key times running from 1 back to 0.
    const Case cases[] = {
        {R"({"name": "a", "components": [{"type": "Image", "sprite": "nope"}]})", "no sprite named \"nope\""},
        {R"({"name": "a", "components": [{"type": "GridLayoutGroup", "padding": [1, 2]}]})", "padding"},
        {R"({"name": "a", "components": [{"type": "Animator", "states": [{"clip": {}}]}]})", "needs a \"name\""},
        {R"({"name": "a", "components": [{"type": "Animator", "states": [{"name": "s", "clip": {"tracks": [{"property": "size"}]}}]}]})",
         "expected one of"},
        {R"({"name": "a", "components": [{"type": "Animator", "states": [{"name": "s", "clip": {"tracks": [{"keys": [[1, 0], [0, 1]]}]}}]}]})",
         "must not go back"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message left by an earlier case cannot satisfy a
        // later one.
        std::string error;
        EXPECT_EQ(Template::InstantiateText(c.json, nullptr, &error), nullptr) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
