/*
 * The tests build small folder trees under the system's temporary folder and ask ContentFolder two
 * things: which of several places holds a marker file, and whether a path may be written. Folder
 * adds a subfolder to the tree, with or without the marker. Find is judged by the path it returns
 * or by its error text, WriteRefusal by its reason, where an empty text means that writing is
 * allowed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/ContentFolder.h"

using Engine::ContentFolder;

namespace {

class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps two test programs running at once out of each other's
        // tree. A crashed run may leave a folder behind under a reused id, hence the removal
        // before creation.
        root = std::filesystem::temp_directory_path() / ("whiskerby-content-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
    }
    std::filesystem::path Folder(const std::string& name, bool withMarker) {
        std::filesystem::create_directories(root / name);
        // The unnamed stream closes at the end of the statement, so the marker is on disk before
        // the path is returned.
        if (withMarker) std::ofstream(root / name / "config.json") << "{}";
        return root / name;
    }

    std::filesystem::path root;
};

TEST_F(ContentFolderTest, TheFirstPlaceHoldingTheMarkerWins) {
    // A plain file among the places checks that a path which exists but is no folder is passed
    // over as well.
    std::ofstream(root / "a file") << "";
    const std::vector<std::filesystem::path> places{root / "missing", root / "a file", Folder("empty", false),
                                                    Folder("first", true), Folder("second", true)};
    std::string error;
    // Resolving the expected path keeps the comparison true where the temporary folder is itself
    // reached through a link.
    EXPECT_EQ(ContentFolder::Find(places, "config.json", error), std::filesystem::canonical(root / "first"));
}

TEST_F(ContentFolderTest, NoPlaceGivesEveryPlaceInTheError) {
    const std::vector<std::filesystem::path> places{root / "missing", Folder("empty", false)};
    std::string error;
    EXPECT_FALSE(ContentFolder::Find(places, "config.json", error));
    EXPECT_NE(error.find("config.json"), std::string::npos) << error;
    for (const auto& place : places) EXPECT_NE(error.find(place.string()), std::string::npos) << error;
}

TEST_F(ContentFolderTest, AuthoringMayWriteAWorkingCopyButNotAnInstall) {
    const std::filesystem::path copy = Folder("content", true);
    const std::filesystem::path installed = Folder("usr/share/game", true);
    EXPECT_EQ(ContentFolder::WriteRefusal(copy / "config.json", "game"), "");
    // The file does not exist yet, so permission has to be decided from the folder it would go
    // into.
    EXPECT_EQ(ContentFolder::WriteRefusal(copy / "new.json", "game"), "");
    EXPECT_NE(ContentFolder::WriteRefusal(installed / "config.json", "game"), "");
    EXPECT_NE(ContentFolder::WriteRefusal(installed / "levels/new.json", "game"), "");
    // Another program's installed folder is only a folder to this one.
    EXPECT_EQ(ContentFolder::WriteRefusal(installed / "config.json", "other"), "");
}

TEST_F(ContentFolderTest, AReadOnlyFolderIsRefused) {
    // Permission bits do not hold root back, so the refusal could not be provoked.
    if (geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    const std::filesystem::path copy = Folder("content", false);
    // Read and execute stay, so the folder can still be looked into. It is empty, and removing it
    // takes write permission on its parent, so TearDown still works.
    std::filesystem::permissions(copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_NE(ContentFolder::WriteRefusal(copy / "new.json", "game").find("read-only"), std::string::npos);
}

}  // namespace
