/*
 * Checks how a skin catalogue is accepted or turned away at each stage. Parse refuses text of the
 * wrong shape, Check refuses a readable catalogue whose names or defaults do not fit, and Load
 * takes skins.json from the current resource root; each explains a failure through the error
 * string. The tests share that process-wide root, which the load test moves to a folder of its
 * own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/skins/SkinCatalogue.h"

namespace SkinCatalogueTest {
namespace {

using Halvex::Plink::SkinCatalogue;

class Catalogue : public ::testing::Test {
protected:
    // Set again before each test because the load test leaves the root pointing at a folder it has
    // deleted.
    void SetUp() override { Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR); }
    Engine::World world;  // the skeletons are read through its cache
};

TEST_F(Catalogue, TheShippedCatalogueNamesOnlySkinsTheSkeletonsHave) {
    std::string error;
    const auto catalogue = SkinCatalogue::Load(&error);
    ASSERT_TRUE(catalogue) << error;
    // Loading alone does not prove the names: a catalogue can parse well and still name a skin
    // that no skeleton has, which is what Check compares.
    EXPECT_TRUE(catalogue->Check(&error)) << error;
    // A new player meets a level-track skin inside the first ten levels.
    bool early = false;
    // Coin skins do not count, and the unlock level must lie from 4 to 10. One such skin is
    // enough, since early stays true once it is set.
    for (const auto& skin : catalogue->cats.ListCatSkin) early = early || (!skin.useCoin && skin.levelUnlock > 3 && skin.levelUnlock <= 10);
    EXPECT_TRUE(early);
}

TEST_F(Catalogue, AFaultIsNamed) {
    struct Case {
        const char* name;
        const char* text;
        // A fragment of the expected message, searched for anywhere in the error, so the wording
        // around it is free to change.
        const char* says;
    };
    // Each text is complete apart from one fault, so the message can be tied to it. The igloo
    // lists one skin for each cat colour, and the message is expected to name the orange one. In
    // the third case "green" does exist in the list, but as a Green cat, so it cannot be the
    // Orange default. In the last, orange is in the catalogue but unlocks at level 4 instead of
    // being owned at once.
    const Case cases[] = {
        {"a cat skin missing from the skeletons",
         R"({"defaults": {"Orange": "orange", "Green": "green", "Purple": "purple", "House": "classic"},
             "cats": [{"name": "orange", "catType": "Orange", "preUnlocked": true},
                      {"name": "green", "catType": "Green", "preUnlocked": true},
                      {"name": "purple", "catType": "Purple", "preUnlocked": true},
                      {"name": "orange.tophat", "catType": "Orange", "levelUnlock": 5}],
             "houses": [{"name": "classic", "preUnlocked": true}]})",
         "\"orange.tophat\" is missing from skeleton \"cat\""},
        {"a house missing from the skeleton",
         R"({"defaults": {"Orange": "orange", "Green": "green", "Purple": "purple", "House": "classic"},
             "cats": [{"name": "orange", "catType": "Orange", "preUnlocked": true},
                      {"name": "green", "catType": "Green", "preUnlocked": true},
                      {"name": "purple", "catType": "Purple", "preUnlocked": true}],
             "houses": [{"name": "classic", "preUnlocked": true},
                        {"name": "igloo", "houses": ["orange.igloo", "green.igloo", "purple.igloo"]}]})",
         "\"orange.igloo\" is missing"},
        {"a default of another colour",
         R"({"defaults": {"Orange": "green", "Green": "green", "Purple": "purple", "House": "classic"},
             "cats": [{"name": "orange", "catType": "Orange", "preUnlocked": true},
                      {"name": "green", "catType": "Green", "preUnlocked": true},
                      {"name": "purple", "catType": "Purple", "preUnlocked": true}],
             "houses": [{"name": "classic", "preUnlocked": true}]})",
         "Orange default \"green\""},
        {"a first skin not owned from the start",
         R"({"defaults": {"Orange": "orange", "Green": "green", "Purple": "purple", "House": "classic"},
             "cats": [{"name": "orange", "catType": "Orange", "levelUnlock": 4},
                      {"name": "green", "catType": "Green", "preUnlocked": true},
                      {"name": "purple", "catType": "Purple", "preUnlocked": true}],
             "houses": [{"name": "classic", "preUnlocked": true}]})",
         "owned from the start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto catalogue = SkinCatalogue::Parse(c.text, &error);
        // Parsing has to succeed here, otherwise the fault would have been caught at the wrong
        // stage and Check would never be tried.
        ASSERT_TRUE(catalogue) << error;
        EXPECT_FALSE(catalogue->Check(&error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(Catalogue, MalformedTextIsRefused) {
    // A hundred nested arrays with matching brackets, so the text is well formed JSON and only its
    // depth and type are at issue.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // A house list that parses by itself, which leaves the cat entry or the defaults as the only
    // fault in the texts that use it. For the unlock level those faults are a number as text, one
    // far beyond an int, and one with a fraction.
    const std::string houses = R"("houses": [{"name": "classic"}])";
    for (const std::string& text : {
             std::string("[]"), std::string(R"({"cats": [{"name": "x", "catType": "Blue"}]})"), std::string("{}"),
             std::string("not json"), "{\"cats\": " + deep + "}",
             // Members of the wrong type are refused, not thrown at the player.
             "{\"cats\": [{\"name\": 7, \"catType\": \"Orange\"}], " + houses + "}",
             "{\"cats\": [{\"name\": \"o\", \"catType\": [\"Orange\"]}], " + houses + "}",
             "{\"cats\": [{\"name\": \"o\", \"catType\": \"Orange\", \"levelUnlock\": \"4\"}], " + houses + "}",
             "{\"cats\": [{\"name\": \"o\", \"catType\": \"Orange\", \"levelUnlock\": 2e41}], " + houses + "}",
             "{\"cats\": [{\"name\": \"o\", \"catType\": \"Orange\", \"levelUnlock\": 4.5}], " + houses + "}",
             "{\"cats\": [{\"name\": \"o\", \"catType\": \"Orange\"}], " + houses + ", \"defaults\": []}",
             "{\"cats\": [{\"name\": \"o\", \"catType\": \"Orange\"}], " + houses + ", \"defaults\": {\"House\": 1}}"}) {
        // Declared inside the loop so that a message from an earlier text cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(SkinCatalogue::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Every level attempt loads the catalogue through one shared parse per text.
TEST_F(Catalogue, LoadReadsTheFileAsItStandsOnEveryCall) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("whiskerby-catalogue-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    Engine::Resources::SetRoot(dir);
    // Opening the stream empties the old file, and the unnamed stream closes at the end of the
    // statement, so the next Load sees the whole new text.
    const auto write = [&](const std::string& text) { std::ofstream(dir / "skins.json") << text; };
    const std::string one = R"({"cats": [{"name": "orange", "catType": "Orange"}], "houses": [{"name": "classic"}]})";
    write(one);
    std::string error;
    auto loaded = SkinCatalogue::Load(&error);
    ASSERT_TRUE(loaded) << error;
    // The holder changes its own result. The file is unchanged, so the next Load may reuse the
    // shared parse, and it must still say "orange"; handing out the shared object itself would
    // leak this edit to later callers.
    loaded->cats.ListCatSkin.front().SkinName = "edited by its holder";
    loaded = SkinCatalogue::Load(&error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->cats.ListCatSkin.front().SkinName, "orange");

    std::string two = one;
    // Same path, new text: a parse remembered by file name alone would still answer "classic".
    two.replace(two.find("classic"), 7, "brick");
    write(two);
    loaded = SkinCatalogue::Load(&error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->houses.ListHouseSkin.front().SkinName, "brick");

    write("not json");
    // The second round loads the same bad text again. If a failed parse is remembered, its reason
    // has to be remembered with it, and clearing the error first makes sure the message is given
    // anew.
    for (int load = 0; load < 2; ++load) {
        error.clear();
        EXPECT_FALSE(SkinCatalogue::Load(&error));
        EXPECT_NE(error.find("skin catalogue"), std::string::npos) << "every load says why: " << error;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace SkinCatalogueTest
