/*
 * Holds the screen templates in the content's ui folder, the list the start-up check reads and the
 * table of builders to one another. The first test walks the folder, looks each template up in the
 * list and the table, and builds it in a world of its own. The second spoils one template at a
 * time in a temporary copy and expects the check to fail with a message naming that file. The
 * resource root is static state shared by both tests, so the fixture sets it before and after
 * each.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/storage/Resources.h"
#include "game/data/GameData.h"
#include "game/flow/GameScenes.h"
#include "game/flow/MenuScreen.h"
#include "game/flow/WinFailPopupScreen.h"
#include "game/skins/SkinShopScreen.h"
#include "game/ui/HeaderScreen.h"
#include "game/ui/UILevelsScreen.h"

namespace {

using namespace Halvex::Plink;

const std::filesystem::path kContentRoot = WHISKERBY_CONTENT_DIR;

// Each shipped screen with the builder the game scene uses for it.
const std::map<std::string, std::function<bool(std::string&)>, std::less<>>& Builders() {
    // The keys have to match what the folder walk makes, "ui/" plus the file name without its
    // extension: ui/menu.json is looked up as "ui/menu". A new screen needs an entry here, or the
    // first test stops at it.
    static const std::map<std::string, std::function<bool(std::string&)>, std::less<>> builders{
        {std::string(MenuScreen::TemplatePath), [](std::string& e) { return MenuScreen::Build(nullptr, &e); }},
        {std::string(WinFailPopupScreen::TemplatePath),
         [](std::string& e) { return WinFailPopupScreen::Build(nullptr, &e); }},
        {std::string(UILevelsScreen::TemplatePath), [](std::string& e) { return UILevelsScreen::Build(nullptr, &e); }},
        {std::string(HeaderScreen::TemplatePath), [](std::string& e) { return HeaderScreen::Build(nullptr, &e); }},
        // The skin popups use the lobby's, results' and header's art, as the game scene builds them after those.
        {std::string(SkinShopScreen::ShopTemplatePath),
         [](std::string& e) { return RegisterScreenParts(), SkinShopScreen::BuildShop(nullptr, &e); }},
        {std::string(SkinShopScreen::SuggestTemplatePath),
         [](std::string& e) { return RegisterScreenParts(), SkinShopScreen::BuildSuggest(nullptr, &e); }},
    };
    return builders;
}

class ScreenContent : public ::testing::Test {
protected:
    void SetUp() override { Engine::Resources::SetRoot(kContentRoot); }
    // One test leaves the root on a temporary folder it has deleted, so the shipped root is put
    // back for whatever runs next.
    void TearDown() override {
        GameData::Reset();
        Engine::Resources::SetRoot(kContentRoot);
    }
};

TEST_F(ScreenContent, EveryShippedScreenIsCheckedAtStartAndBuilds) {
    int screens = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContentRoot / "ui")) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = "ui/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        ++screens;
        EXPECT_NE(std::find(kGameScreenTemplates.begin(), kGameScreenTemplates.end(), path),
                  kGameScreenTemplates.end())
            << "a shipped screen the start-up check does not read";
        const auto builder = Builders().find(path);
        // Fatal, because the builder is called through this iterator below and end() must not be
        // dereferenced.
        ASSERT_NE(builder, Builders().end());
        Engine::World world;
        Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
        std::string error;
        EXPECT_TRUE(builder->second(error)) << error;
        EXPECT_EQ(error, "");
    }
    // Each file found was looked up in the list, so equal counts also rule out a listed screen
    // with no file behind it.
    EXPECT_EQ(screens, static_cast<int>(kGameScreenTemplates.size()));
    std::string error;
    EXPECT_TRUE(CheckGameScreens(error)) << error;
}

TEST_F(ScreenContent, AMissingOrBrokenScreenStopsTheStartNamingItsFile) {
    struct Case {
        const char* file;
        const char* contents;  // null: the file is removed
        const char* says;
    };
    // The second text is cut off and does not parse; "[]" does parse, but is an array, and gets
    // the same message.
    const Case cases[] = {{"menu.json", nullptr, "cannot be read"},
                          {"results.json", "{\"name\": \"WinFailPopup\", ", "is not a JSON object"},
                          {"levels.json", "[]", "is not a JSON object"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path copy = std::filesystem::temp_directory_path() / "whiskerby-screens";
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy);
        // With no recursive option this makes the ui folder and copies only the files directly in
        // it; the parent has to exist already.
        std::filesystem::copy(kContentRoot / "ui", copy / "ui");
        const std::filesystem::path broken = copy / "ui" / c.file;
        if (c.contents) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the check reads it.
            std::ofstream(broken, std::ios::binary | std::ios::trunc) << c.contents;
        } else {
            std::filesystem::remove(broken);
        }
        Engine::Resources::SetRoot(copy);
        std::string error;
        // The expectations in this loop are non-fatal, so a failing case still reaches the
        // clean-up and the next case.
        EXPECT_FALSE(CheckGameScreens(error));
        EXPECT_NE(error.find(broken.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        std::filesystem::remove_all(copy);
    }
}

}  // namespace
