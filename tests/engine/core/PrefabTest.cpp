/*
 * Builds object trees from JSON that starts from prefabs, and saves trees back to JSON as the
 * difference from those prefabs. The fixture registers two component types by name and gives
 * PrefabLibrary a reader that serves texts from an in-memory map and counts its calls. A typical
 * test goes from text through prefab merging to live objects, and some go on through
 * Template::Save and build the result again. The reader and the registrations are set outside the
 * fixture object, so SetUp must run before a build, and TearDown must remove the reader that
 * points back into the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

enum class Coat { Orange = 0, Green = 1, Purple = 2 };

}  // namespace

// A specialization has to be declared before anything instantiates the template for this type, so
// it stands ahead of the Field calls that use Coat.
template <>
struct Engine::EnumNames<Coat> {
    // The order here is also the order in which an unknown name's error lists the choices.
    static constexpr EnumName<Coat> values[] = {
        {Coat::Orange, "Orange"}, {Coat::Green, "Green"}, {Coat::Purple, "Purple"}};
};

namespace {

class Fur final : public Component {
public:
    // These initial values double as the defaults for saving: a member equal to its default is
    // left out unless the prefab sets something else.
    Coat coat = Coat::Orange;
    float radius = 1.0f;
    Vec3 offset;
    // JSON gives this as an object's name, such as "Home", which is resolved to the object while
    // the tree is built.
    Weak<GameObject> home;
};

class Whisker final : public Component {
public:
    int length = 3;
};

// Prefab files by name, as the content folder would hold them.
class PrefabTest : public ::testing::Test {
protected:
    World world;
    // The entries build on each other. A cat has two whiskers, of lengths 3 (the default) and 5,
    // plus one on its tail; cat_green changes just the name and coat of cat. The two loop entries
    // use each other, and the broken one stops in the middle of its object.
    std::map<std::string, std::string> files = {
        {"prefabs/cat", R"({"name": "Cat", "tag": "ItemCat", "scale": [0.5, 0.5, 1],
            "components": [{"type": "Fur", "radius": 1.2, "offset": [0.3, 1.1]}, {"type": "Whisker"}, {"type": "Whisker", "length": 5}],
            "children": [{"name": "Tail", "position": [1, 0], "components": [{"type": "Whisker", "length": 7}]}]})"},
        {"prefabs/cat_green", R"({"use": "prefabs/cat", "name": "CatGreen", "components": [{"type": "Fur", "coat": "Green"}]})"},
        {"prefabs/loop_a", R"({"use": "prefabs/loop_b", "name": "A"})"},
        {"prefabs/loop_b", R"({"use": "prefabs/loop_a", "name": "B"})"},
        {"prefabs/broken", R"({"name": )"},
    };
    // Counts calls to the reader, including those that find no file.
    int reads = 0;

    void SetUp() override {
        RegisterComponent<Fur>("Fur", {Field("coat", &Fur::coat), Field("radius", &Fur::radius),
                                       Field("offset", &Fur::offset), Field("home", &Fur::home)});
        RegisterComponent<Whisker>("Whisker", {Field("length", &Whisker::length)});
        // The map is searched anew on each call, so an edited entry is seen as soon as the library
        // asks for it again. An unknown path gives nullopt, which a build reports as a missing
        // prefab.
        PrefabLibrary::SetReader([this](std::string_view path) -> std::optional<std::string> {
            ++reads;
            auto it = files.find(std::string(path));
            return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
    }
    // The reader holds a pointer to this fixture, which is gone after the test, so it must not
    // stay in the library.
    void TearDown() override { PrefabLibrary::SetReader({}); }

    // Gives null when the text cannot be built, with the reason in error if one was passed.
    GameObject* Build(const std::string& text, std::string* error = nullptr) {
        return Template::InstantiateText(text, nullptr, error);
    }
    // The path must exist: Find gives null for one that does not, and the result is dereferenced
    // at once.
    static GameObject& Child(GameObject& root, const char* path) { return root.transform().Find(path)->gameObject(); }
};

TEST_F(PrefabTest, AnObjectStartsFromItsPrefabAndOverridesWhatItSays) {
    std::string error;
    GameObject* level = Build(R"({"name": "Level", "children": [
        {"name": "CatOrange", "use": "prefabs/cat", "position": [2, -5],
         "components": [{"type": "Whisker"}, {"type": "Whisker", "length": 9}, {"type": "Whisker", "length": 1}],
         "children": [{"name": "Tail", "scale": [2, 2, 1]}, {"name": "Bell"}]}]})",
                              &error);
    ASSERT_NE(level, nullptr) << error;
    GameObject& cat = Child(*level, "CatOrange");
    EXPECT_EQ(cat.prefab(), "prefabs/cat");
    EXPECT_TRUE(cat.CompareTag("ItemCat")) << "members not overridden come from the prefab";
    EXPECT_EQ(cat.transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(cat.transform().localPosition(), (Vec3{2, -5, 0}));
    EXPECT_FLOAT_EQ(cat.GetComponent<Fur>()->radius, 1.2f);
    // Components match by type and order: the second whisker overrides the prefab's second, a third is added.
    const auto whiskers = cat.GetComponents<Whisker>();
    ASSERT_EQ(whiskers.size(), 3u);
    // The prefab's lengths 3 and 5 meet the overrides {}, 9 and 1. The empty entry keeps 3, the
    // second replaces 5, and the third has no partner and is added.
    EXPECT_EQ(whiskers[0]->length, 3);
    EXPECT_EQ(whiskers[1]->length, 9);
    EXPECT_EQ(whiskers[2]->length, 1);
    // Children match by name: the tail keeps its prefab members and takes the new scale; the bell is added.
    GameObject& tail = Child(cat, "Tail");
    EXPECT_EQ(tail.transform().localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(tail.transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(tail.GetComponent<Whisker>()->length, 7);
    // Tail and Bell. If Tail had been added instead of merged by name, there would be three.
    EXPECT_EQ(cat.transform().childCount(), 2u);
}

TEST_F(PrefabTest, PrefabsUsePrefabsAndAreReadOnce) {
    std::string error;
    GameObject* level = Build(R"({"name": "Level", "children": [
        {"use": "prefabs/cat_green", "position": [1, 1]}, {"name": "Other", "use": "prefabs/cat_green"}]})",
                              &error);
    ASSERT_NE(level, nullptr) << error;
    // The first child gives no name of its own, so it is found under the name its prefab sets.
    GameObject& green = Child(*level, "CatGreen");
    EXPECT_EQ(green.GetComponent<Fur>()->coat, Coat::Green);
    // The radius comes from two levels down: cat_green says nothing about it, so the value in cat
    // shows through.
    EXPECT_FLOAT_EQ(green.GetComponent<Fur>()->radius, 1.2f);
    EXPECT_EQ(Child(*level, "Other").GetComponent<Fur>()->coat, Coat::Green);
    EXPECT_EQ(reads, 2) << "cat_green and cat, each read once";
}

TEST_F(PrefabTest, ABadUseIsALoadErrorNamingTheObjectAndThePrefab) {
    struct Case {
        // Raw JSON, quotes included, so that a case can also supply something other than a string,
        // such as the number 3.
        const char* use;
        const char* says;
    };
    // The first three names are well formed but fail when looked up, followed or parsed. The rest
    // are refused for their form: a ".." step, a leading slash, a path outside prefabs/, a file
    // extension, an empty segment, or no string at all.
    const Case cases[] = {
        {R"("prefabs/dog")", R"(Level: Pet: no prefab "prefabs/dog")"},
        {R"("prefabs/loop_a")", "prefabs use each other: prefabs/loop_a -> prefabs/loop_b -> prefabs/loop_a"},
        {R"("prefabs/broken")", R"(prefab "prefabs/broken" is not a JSON object)"},
        {R"("prefabs/../levels/level_1")", "is not a prefab name"},
        {R"("/prefabs/cat")", "is not a prefab name"},
        {R"("levels/level_1")", "is not a prefab name"},
        {R"("prefabs/cat.json")", "is not a prefab name"},
        {R"("prefabs//cat")", "is not a prefab name"},
        {"3", "is not a prefab name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Build(std::string(R"({"name": "Level", "children": [{"name": "Pet", "use": )") + c.use + "}]}", &error),
                  nullptr)
            << c.use;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.use << " gave: " << error;
        EXPECT_NE(error.find("Pet"), std::string::npos) << error;
    }
    // There may be no active scene when no build has succeeded, which counts as zero roots.
    const Scene* scene = world.scenes().GetActiveScene();
    EXPECT_EQ(scene ? scene->rootCount() : 0u, 0u) << "nothing is left behind";
}

TEST_F(PrefabTest, EnumFieldsReadNamesOrNumbersAndWriteNames) {
    struct Case {
        const char* value;
        Coat coat;
        const char* error;  // none when the value reads
    };
    // Names are matched by exact case, and a fraction is refused, not rounded. In the rows with an
    // error the coat is just a filler, since the loop moves on before comparing it.
    const Case cases[] = {
        {R"("Purple")", Coat::Purple, nullptr},
        {"1", Coat::Green, nullptr},
        {R"("purple")", Coat::Orange, R"(Fur.coat: unknown name "purple", expected one of Orange, Green, Purple)"},
        {"1.5", Coat::Orange, "Fur.coat: expected a name or an integer"},
    };
    for (const Case& c : cases) {
        std::string error;
        GameObject* built = Build(std::string(R"({"name": "C", "components": [{"type": "Fur", "coat": )") + c.value + "}]}",
                                  &error);
        if (c.error) {
            EXPECT_EQ(built, nullptr) << c.value;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        ASSERT_NE(built, nullptr) << error;
        EXPECT_EQ(built->GetComponent<Fur>()->coat, c.coat);
        const Json saved = Template::Save(*built, Template::SaveForm::Expanded);
        // The value read as the number 1 is saved as "Green", so both ways of writing it end in
        // the same form.
        EXPECT_EQ(saved["components"][0]["coat"], NameOf(c.coat) ? Json(std::string(*NameOf(c.coat))) : Json());
    }
}

TEST_F(PrefabTest, SavingLeavesOutDefaultsAndKeepsThePrefabWithWhatDiffers) {
    std::string error;
    // The text spells out much that saving should drop: defaults on Home, and values on CatOrange
    // that repeat the prefab. "Home" is also referred to before it appears, so names cannot be
    // resolved while the text is still being walked.
    const char* text = R"({"name": "Level", "children": [
        {"name": "CatOrange", "use": "prefabs/cat", "position": [2, -5],
         "components": [{"type": "Fur", "radius": 1.2, "home": "Home"}, {"type": "Whisker"}, {"type": "Whisker", "length": 9}],
         "children": [{"name": "Tail", "position": [1, 0]}, {"name": "Bell", "active": false}]},
        {"name": "Home", "tag": "Untagged", "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
         "components": [{"type": "Fur", "coat": "Orange", "radius": 2, "offset": [0, 0]}, {"type": "Whisker", "enabled": false}]}]})";
    GameObject* level = Build(text, &error);
    ASSERT_NE(level, nullptr) << error;
    const Json saved = Template::Save(*level);
    // Radius 1.2 and the whole Tail entry vanish because they equal the prefab. The first Whisker
    // stays although it has nothing to say: components match by order, and without it the length 9
    // would land on the first whisker, not the second.
    EXPECT_EQ(saved, Json::parse(R"({"name": "Level", "children": [
        {"name": "CatOrange", "use": "prefabs/cat", "position": [2, -5],
         "components": [{"type": "Fur", "home": "Home"}, {"type": "Whisker"}, {"type": "Whisker", "length": 9}],
         "children": [{"name": "Bell", "active": false}]},
        {"name": "Home", "components": [{"type": "Fur", "radius": 2}, {"type": "Whisker", "enabled": false}]}]})"));

    // What is saved builds the same tree, member for member.
    GameObject* again = Template::Instantiate(saved, nullptr, &error);
    ASSERT_NE(again, nullptr) << error;
    // The expanded form compares the full trees, where the short form could leave out a member
    // that had gone wrong.
    EXPECT_EQ(Template::Save(*again, Template::SaveForm::Expanded), Template::Save(*level, Template::SaveForm::Expanded));
    EXPECT_EQ(Template::Save(*again), saved);
}

TEST_F(PrefabTest, AMemberSetBackToItsDefaultIsWrittenAgainstAPrefabThatSetsIt) {
    std::string error;
    GameObject* level = Build(R"({"name": "Level", "children": [{"name": "Cat", "use": "prefabs/cat"}]})", &error);
    ASSERT_NE(level, nullptr) << error;
    GameObject& cat = Child(*level, "Cat");
    // "Untagged" is the plain default, but the prefab says "ItemCat". Leaving it out would bring
    // the prefab's tag back on the next build, so the comparison has to be with the prefab first.
    // The same goes for the scale and radius below.
    cat.SetTag("Untagged");
    cat.transform().SetLocalScale(Vec3::One());
    cat.GetComponent<Fur>()->radius = 1.0f;
    EXPECT_EQ(Template::Save(*level), Json::parse(R"({"name": "Level", "children": [{"name": "Cat", "use": "prefabs/cat",
        "tag": "Untagged", "scale": [1, 1, 1], "components": [{"type": "Fur", "radius": 1}]}]})"));
}

// A text is expanded once and shared while the prefabs read stay the same.
TEST_F(PrefabTest, ATextBuiltAgainFollowsThePrefabsAsTheLibraryNowReadsThem) {
    const std::string level = R"({"name": "Level", "children": [{"name": "Cat", "use": "prefabs/cat"}]})";
    GameObject* first = Build(level);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(Child(*first, "Cat").GetComponent<Fur>()->radius, 1.2f);
    // Makes the library read another prefab between two builds of the same level text. The second
    // build must still come out complete, with both whiskers and the tail.
    ASSERT_NE(Build(R"({"name": "Other", "use": "prefabs/cat_green"})"), nullptr) << "reads one more prefab";
    GameObject* again = Build(level);
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(Child(*again, "Cat").GetComponent<Fur>()->radius, 1.2f);
    EXPECT_EQ(Child(*again, "Cat").GetComponents<Whisker>().size(), 2u);
    EXPECT_EQ(Child(*again, "Cat/Tail").GetComponent<Whisker>()->length, 7);

    // The first "1.2" in the text is the radius of Fur, and the replacement has the same three
    // characters.
    files["prefabs/cat"].replace(files["prefabs/cat"].find("1.2"), 3, "2.5");
    SetUp();  // the content folder is set again: the library forgets what it read
    GameObject* edited = Build(level);
    ASSERT_NE(edited, nullptr);
    EXPECT_FLOAT_EQ(Child(*edited, "Cat").GetComponent<Fur>()->radius, 2.5f);

    const std::string stray = R"({"name": "Stray", "use": "prefabs/dog"})";
    std::string error;
    EXPECT_EQ(Build(stray, &error), nullptr);
    EXPECT_NE(error.find("no prefab \"prefabs/dog\""), std::string::npos) << error;
    // The same text failed a moment ago. It must build now that the file exists and the library
    // has been reset.
    files["prefabs/dog"] = R"({"name": "Dog"})";
    SetUp();
    EXPECT_NE(Build(stray), nullptr) << "a failure is not kept";
}

}  // namespace
