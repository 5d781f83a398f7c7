/*
 * Checks how Resources turns a resource path into a file below the content root, and when LoadText
 * gives nullopt instead of text. The root is shared static state, so the fixture points it at a
 * temporary folder before each test and clears it afterwards. Tests put real files in place first,
 * which separates a refused path from a file that is merely missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Resources.h"
#include "tests/engine/storage/TempDir.h"

using Engine::Resources;
using StorageTest::TempDir;
using StorageTest::WriteBytes;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates the root along with "levels", since WriteBytes does not make folders.
        std::filesystem::create_directories(root / "levels");
        Resources::SetRoot(root);
    }
    // Runs before `dir` is destroyed, so the root is cleared while its folder still exists.
    void TearDown() override { Resources::SetRoot({}); }

    TempDir dir;
    std::filesystem::path root = dir / "content";
};

}  // namespace

TEST_F(ResourcesTest, PathsMapToFilesUnderTheContentRoot) {
    struct Case {
        const char* resource;
        const char* file;  // relative to the root
    };
    // The expected names show two rules: a leading "Json/" is dropped, and ".json" is added when
    // the name has no extension. "Json/levels/level_2" becomes "levels/level_2.json", while
    // "notes.txt" stays as it is.
    const std::vector<Case> cases = {
        {"Json/hintdata", "hintdata.json"},
        {"levels/level_1", "levels/level_1.json"},
        {"Json/levels/level_2", "levels/level_2.json"},
        {"skins", "skins.json"},
        {"notes.txt", "notes.txt"},
        {"Json/config.json", "config.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        // The text names its own file, so loading the wrong one would show.
        WriteBytes(root / c.file, std::string("contents of ") + c.file);
        EXPECT_EQ(Resources::FileFor(c.resource), root / c.file);
        EXPECT_EQ(Resources::LoadText(c.resource), std::string("contents of ") + c.file);
    }
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
    // This file exists, so a path that escaped the root would return its text instead of nullopt.
    WriteBytes(dir / "secret.json", "outside the content folder");
    WriteBytes(root / "hintdata.json", "{}");
    const std::string absolute = (dir / "secret").string();
    testing::internal::CaptureStderr();
    for (const std::string& path : std::vector<std::string>{"", "../secret", "levels/../../secret", "Json/../secret",
                                                            absolute, "/etc/passwd", "Json", "Json/", "levels/",
                                                            "a//b", "./hintdata", "levels\\..\\..\\secret",
                                                            std::string("hint\0data", 9)}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::FileFor(path), std::nullopt);
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
}

TEST_F(ResourcesTest, MissingOrUnreadableFilesGiveNoneAndAnEmptyFileGivesEmptyText) {
    std::filesystem::create_directories(root / "folder.json");
    WriteBytes(root / "empty.json", "");
    EXPECT_EQ(Resources::LoadText("Json/missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("levels/missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("folder"), std::nullopt);
    // Compares with an engaged optional holding "", so nullopt would fail here.
    EXPECT_EQ(Resources::LoadText("empty"), std::string());
}

TEST_F(ResourcesTest, NoRootGivesNone) {
    WriteBytes(root / "hintdata.json", "{}");
    // Replaces the root set by SetUp; the file written above still exists, so its absence cannot
    // explain the nullopt.
    Resources::SetRoot({});
    testing::internal::CaptureStderr();
    EXPECT_EQ(Resources::LoadText("Json/hintdata"), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no content folder"), std::string::npos);
}
