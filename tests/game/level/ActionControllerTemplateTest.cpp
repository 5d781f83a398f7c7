/*
 * Builds small scenes of action nodes from JSON text and checks that names in the text become
 * working links between nodes. One test runs such a chain, one saves a node back to JSON, and one
 * feeds in broken callback lists. The component types have to be registered before a scene is
 * built, which the fixture's SetUp does.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/level/ActionComponents.h"
#include "tests/game/level/ActionControllerFixture.h"

using Engine::GameObject;
using Engine::Template;
using Engine::Vec3;
using Json = nlohmann::ordered_json;

namespace ActionTest {
namespace {

// A scene as a level designer wires it: the cat walks to the door, then the
// door hides and the cat's walk animation plays to its end.
const char* const kScene = R"({
  "name": "Scene",
  "children": [
    {"name": "Door", "position": [3, 0, 0]},
    {"name": "Cat", "components": [{"type": "SkeletonAnimation", "skeletonName": "actor"}]},
    {"name": "Script", "children": [
      {"name": "Walk", "components": [{"type": "ActionController", "actionType": 1, "timeDelay": 0.5,
        "timeAction": 1, "goTarget": ["Cat"], "valueVectorTo": [3, 0], "easeType": 1,
        "CallBackEvent": ["HideDoor", "Script/Celebrate"]}]},
      {"name": "HideDoor", "components": [{"type": "ActionController", "actionType": 3,
        "goTarget": ["Door"], "valueBoolTo": false}]},
      {"name": "Celebrate", "components": [{"type": "ActionController", "actionType": 0, "animType": 1,
        "animationGO": "Cat", "nameAnim": "walk", "timeScaleAnim": 2, "CallBackEvent": ["Done"]}]},
      {"name": "Done", "components": [{"type": "ActionController", "actionType": 26}]}
    ]}
  ]
})";

class ActionControllerTemplateTest : public ActionFixture {
protected:
    // The base comes first, since it writes the skeleton file and sets the content root.
    // Registration then makes the component type names in the JSON known to the template loader.
    void SetUp() override {
        ActionFixture::SetUp();
        Engine::RegisterAnimComponents();
        Halvex::Plink::RegisterActionComponents();
    }
    // Gives null both for a path that leads nowhere and for an object without a node, so callers
    // assert before using the result.
    static ActionController* NodeIn(GameObject* root, const std::string& path) {
        Engine::Transform* found = root->transform().Find(path);
        return found ? found->gameObject().GetComponent<ActionController>() : nullptr;
    }
};

TEST_F(ActionControllerTemplateTest, AChainBuiltFromJsonRunsNodeAfterNode) {
    std::string error;
    GameObject* root = Template::InstantiateText(kScene, nullptr, &error);
    ASSERT_NE(root, nullptr) << error;
    ActionController* walk = NodeIn(root, "Script/Walk");
    ActionController* done = NodeIn(root, "Script/Done");
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(walk->actionType, ActionType::Move);
    // Asserted because the next line reads index 1.
    ASSERT_EQ(walk->CallBackEvent.targets.size(), 2u);
    EXPECT_EQ(walk->CallBackEvent.targets[1].Get(), NodeIn(root, "Script/Celebrate"));
    Record(done);
    world.TickFrames(1);

    Run(walk);
    // Walk takes 0.5 s of delay and 1 s of moving. HideDoor has no delay of its own, so the door
    // is gone in the same stretch.
    RunFor(1.5 + kSlack);
    GameObject* cat = &root->transform().Find("Cat")->gameObject();
    EXPECT_EQ(cat->transform().localPosition(), (Vec3{3, 0, 0}));
    EXPECT_FALSE(root->transform().Find("Door")->gameObject().activeSelf());
    // Celebrate starts at 1.5 s and plays 2 s of animation at double speed, so Done is due at 1.5
    // + 2 / 2 = 2.5 s; this runs to about 3 s.
    RunFor(1.5);
    ASSERT_EQ(callbacks.size(), 1u);
    EXPECT_NEAR(callbacks[0], 2.5, 2 * kSlack);  // the walk animation lasts 2 s at double speed
}

TEST_F(ActionControllerTemplateTest, SavingWritesTheCallbackListAsNodeNames) {
    std::string error;
    GameObject* root = Template::InstantiateText(kScene, nullptr, &error);
    ASSERT_NE(root, nullptr) << error;
    // The expanded form also writes fields the scene never set, which is why the default values
    // can be checked below.
    const Json saved =
        Template::Save(root->transform().Find("Script/Walk")->gameObject(), Template::SaveForm::Expanded);
    const Json& node = saved["components"][0];
    EXPECT_EQ(node["type"], "ActionController");
    // The list was loaded with the path "Script/Celebrate" but is saved with the bare name.
    EXPECT_EQ(node["CallBackEvent"], Json::parse(R"(["HideDoor", "Celebrate"])"));
    EXPECT_EQ(node["goTarget"], Json::parse(R"(["Cat"])"));
    EXPECT_EQ(node["countLoop"], 1);
    EXPECT_EQ(node["vibrato"], 50);
    // Read back as float: 0.2f widened to double is not equal to the double 0.2.
    EXPECT_FLOAT_EQ(node["valueAnimMix"].get<float>(), 0.2f);
}

TEST_F(ActionControllerTemplateTest, AMiswiredCallbackListIsRefusedWithItsName) {
    // `list` is raw JSON placed after the CallBackEvent key, and `says` is a word the error must
    // contain.
    struct Case {
        const char* list;
        const char* says;
    };
    const Case cases[] = {
        {R"(["Nowhere"])", "Nowhere"},
        {R"(["Plain"])", "Plain"},  // an object without a node
        {R"("Next")", "array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const std::string text = std::string(R"({"name": "Root", "children": [{"name": "Plain"},
            {"name": "Node", "components": [{"type": "ActionController", "CallBackEvent": )") +
                                 c.list + "}]}]}";
        std::string error;
        // One bad list refuses the whole template; no partly built root comes back.
        EXPECT_EQ(Template::InstantiateText(text, nullptr, &error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace ActionTest
