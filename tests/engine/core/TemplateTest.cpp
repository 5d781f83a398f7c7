/*
 * Turns JSON descriptions into object trees and back, and checks that bad input is refused with a
 * message and leaves no objects behind. Probe has one registered field for each kind of value
 * under test, and the fixture registers it before a test builds anything. Building sets the
 * fields, then resolves references by object name, and only then wakes the tree. Saving reverses
 * this, so two trees can be compared through their saved text. The last test calls the field
 * codecs directly, without a world.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

enum class Kind { Orange = 0, Green = 1 };

}  // namespace

template <>
struct Engine::EnumNames<Kind> {
    // Lets "kind" be given by name as well as by number; the level text below uses the number 1
    // for Green.
    static constexpr EnumName<Kind> values[] = {{Kind::Orange, "Orange"}, {Kind::Green, "Green"}};
};

namespace {

class Probe final : public Component {
public:
    int count = 3;
    float speed = 1.0f;
    bool flag = false;
    Kind kind = Kind::Orange;
    std::string label;
    Vec3 point;
    Color tint;
    Weak<GameObject> target;
    std::vector<Weak<Probe>> friends;
    // Not registered as a field, so it is neither read from a template nor saved. It records
    // whether target was already set when Awake ran.
    bool awokeWithTarget = false;

    void Awake() override { awokeWithTarget = static_cast<bool>(target); }
};

class TemplateTest : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        RegisterComponent<Probe>("Probe", {Field("count", &Probe::count), Field("speed", &Probe::speed),
                                           Field("flag", &Probe::flag), Field("kind", &Probe::kind),
                                           Field("label", &Probe::label), Field("point", &Probe::point),
                                           Field("tint", &Probe::tint), Field("target", &Probe::target),
                                           Field("friends", &Probe::friends)});
    }
};

// The root refers to "Cat" and "Kitten", which come later in the text, so references have to wait
// until the whole tree exists. The Cat's probe lists no fields, to show the defaults, and the
// Kitten is inactive with a disabled component, to show both switches.
constexpr const char* kLevel = R"({
  "name": "Level", "position": [1, 2],
  "components": [{"type": "Probe", "count": 7, "speed": 2.5, "flag": true, "kind": 1, "label": "root",
                  "point": [1, 2, 3], "tint": "#faa00d", "target": "Kitten", "friends": ["Cat", "Kitten"]}],
  "children": [
    {"name": "Cat", "tag": "ItemCat", "scale": [-1, 1, 1], "components": [{"type": "Probe"}]},
    {"name": "Kitten", "active": false, "components": [{"type": "Probe", "enabled": false}]}
  ]
})";

TEST_F(TemplateTest, BuildsTheTreeWithFieldsAndResolvedReferencesBeforeAwake) {
    std::string error;
    GameObject* level = Template::InstantiateText(kLevel, nullptr, &error);
    ASSERT_NE(level, nullptr) << error;
    auto* probe = level->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->kind, Kind::Green);
    EXPECT_EQ(probe->label, "root");
    EXPECT_EQ(probe->point, (Vec3{1, 2, 3}));
    // The hex pair fa is 250, so red is 250 / 255, about 0.98.
    EXPECT_NEAR(probe->tint.r, 0xfa / 255.0f, 1e-6f);
    EXPECT_TRUE(probe->awokeWithTarget) << "references resolve before the tree wakes";
    EXPECT_EQ(probe->target->name(), "Kitten");
    ASSERT_EQ(probe->friends.size(), 2u);
    // The name "Cat" belongs to an object, but the field holds probes, so it resolves to the Probe
    // on that object.
    EXPECT_EQ(probe->friends[0]->gameObject().name(), "Cat");

    GameObject& cat = level->transform().Find("Cat")->gameObject();
    EXPECT_TRUE(cat.CompareTag("ItemCat"));
    EXPECT_EQ(cat.GetComponent<Probe>()->count, 3) << "unlisted fields keep their defaults";
    EXPECT_FALSE(level->transform().Find("Kitten")->gameObject().activeSelf());
    EXPECT_FALSE(probe->friends[1]->enabled());
}

TEST_F(TemplateTest, SaveThenInstantiateGivesTheSameDescription) {
    GameObject* level = Template::InstantiateText(kLevel);
    ASSERT_NE(level, nullptr);
    Json saved = Template::Save(*level);
    GameObject* copy = Template::Instantiate(saved);
    ASSERT_NE(copy, nullptr);
    // The objects differ, but their references are saved as names, so equal text means an equal
    // tree.
    EXPECT_EQ(Template::Save(*copy), saved);
}

TEST_F(TemplateTest, ATemplateNestedFarTooDeepIsRefusedBeforeAnythingIsBuilt) {
    std::string text;
    // The text is valid JSON, closed at every level. What is refused is its depth, far past the
    // limit of 64, before recursion could run out of stack.
    constexpr int kLevels = 50000;
    for (int i = 0; i < kLevels; ++i) text += R"({"name": "L", "children": [)";
    for (int i = 0; i < kLevels; ++i) text += "]}";
    std::string error;
    const size_t before = world.scenes().GetActiveScene() ? world.scenes().GetActiveScene()->rootCount() : 0;
    EXPECT_EQ(Template::InstantiateText(text, nullptr, &error), nullptr);
    // Cuts the message to 200 characters on failure, in case it carries a long path from the
    // nested text.
    EXPECT_NE(error.find("is nested deeper than 64"), std::string::npos) << error.substr(0, 200);
    EXPECT_EQ(world.scenes().GetActiveScene() ? world.scenes().GetActiveScene()->rootCount() : 0, before);
}

TEST_F(TemplateTest, MalformedTemplatesLeaveNothingAndSayWhere) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The second row is valid JSON but not an object with a name. A misspelt field is an error,
    // not ignored, and a position needs more than one number. The last message includes the
    // child's name, so the place can be found in a large level.
    const Case cases[] = {
        {"not json", "not valid JSON"},
        {R"([1, 2])", "\"name\""},
        {R"({"name": "L", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        {R"({"name": "L", "components": [{"type": "Probe", "count": "many"}]})", "Probe.count: expected an integer"},
        {R"({"name": "L", "components": [{"type": "Probe", "cuont": 1}]})", "unknown field \"cuont\""},
        {R"({"name": "L", "components": [{"type": "Probe", "target": "Ghost"}]})", "no object named \"Ghost\""},
        {R"({"name": "L", "children": [{"name": "C", "position": [1]}]})", "C/position"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Taken anew for each case, so a leftover object is blamed on the text that caused it.
        size_t before = world.scenes().GetActiveScene() ? world.scenes().GetActiveScene()->rootCount() : 0;
        EXPECT_EQ(Template::InstantiateText(c.text, nullptr, &error), nullptr) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
        size_t after = world.scenes().GetActiveScene() ? world.scenes().GetActiveScene()->rootCount() : 0;
        EXPECT_EQ(after, before) << c.text;
    }
}

}  // namespace

namespace {

TEST(FieldCodecForm, ColoursAndPointsAreWrittenAsDesignersWriteThem) {
    struct Case {
        const char* written;  // as read
        Json saved;
    };
    // Colours are saved in hex when bytes can hold them exactly: 0.2 is 51 / 255, or 33 in hex, so
    // the third row becomes #ff0033. Full alpha is left out, while the 30 in the second row is
    // kept. For 0.3 the byte would have to be 76.5.
    const Case colours[] = {
        {R"("#faa00d")", "#faa00d"},
        {R"("#00000030")", "#00000030"},
        {"[1, 0, 0.2, 1]", "#ff0033"},
        {"[0.3, 0.2, 0.1]", Json::array({0.3f, 0.2f, 0.1f, 1.0f})},  // no byte reads back as 0.3: kept as numbers
    };
    TemplateContext ctx;
    for (const Case& c : colours) {
        Color colour;
        std::string error;
        ASSERT_TRUE(FieldCodec<Color>::Read(Json::parse(c.written), colour, ctx, error)) << error;
        EXPECT_EQ(FieldCodec<Color>::Write(colour), c.saved) << c.written;
    }
    EXPECT_EQ(FieldCodec<Vec3>::Write(Vec3{2, -5, 0}), Json::parse("[2, -5]"));
    // A z of 0 is dropped, as in the line above, but any other z needs all three numbers, even
    // when x and y are 0.
    EXPECT_EQ(FieldCodec<Vec3>::Write(Vec3{0, 0, 5}), Json::parse("[0, 0, 5]"));
}

}  // namespace
