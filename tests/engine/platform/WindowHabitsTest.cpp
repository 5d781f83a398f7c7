/*
 * The tests cover what is kept on disk for the window: its saved placement, and the lock that
 * gives a data folder one holder at a time. Placements are saved and loaded, or written by hand in
 * damaged forms that Load must turn down. The lock lives as long as the object that Acquire
 * returns. A forked child plays the second program and reports through its exit status.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/DataFolderLock.h"
#include "engine/platform/WindowPlacement.h"

using namespace Engine;

namespace {

class WindowHabits : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("whiskerby-window-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    void Write(const std::string& text) const { std::ofstream(root / "window.json") << text; }

    std::filesystem::path root;
};

TEST_F(WindowHabits, APlacementComesBackAsSavedWithoutATemporaryFileLeft) {
    // The negative x matters: on a desktop with several screens a window can stand left of the
    // origin, so it must not count as damage.
    const WindowPlacement saved{-40, 120, 600, 1066, true};
    ASSERT_TRUE(saved.Save(root / "window.json"));
    const auto loaded = WindowPlacement::Load(root / "window.json");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->x, -40);
    EXPECT_EQ(loaded->y, 120);
    EXPECT_EQ(loaded->width, 600);
    EXPECT_EQ(loaded->height, 1066);
    EXPECT_TRUE(loaded->fullscreen);
    // The name is that of the temporary file a save could leave beside the real one.
    EXPECT_FALSE(std::filesystem::exists(root / "window.json.tmp"));
}

TEST_F(WindowHabits, AMissingOrDamagedPlacementIsIgnored) {
    EXPECT_FALSE(WindowPlacement::Load(root / "window.json"));
    // The damage goes from broken text to valid JSON with unusable content: cut off, an array, a
    // width of zero, a number given as text, and an x far beyond a screen.
    for (const char* text : {"", "{\"x\": 1, \"y\": 2, \"width\": 300", "[1, 2, 3, 4]",
                             R"({"x": 1, "y": 2, "width": 0, "height": 800})",
                             R"({"x": 1, "y": 2, "width": "450", "height": 800})",
                             R"({"x": 99999999, "y": 2, "width": 450, "height": 800})"}) {
        Write(text);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(WindowPlacement::Load(root / "window.json")) << text;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("damaged"), std::string::npos) << text;
        // One line break means one message, so a damaged file is not reported twice.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
}

// The lock is the system's: a second holder, in another process, is refused
// with the first one's id; once the first ends the folder is free again.
TEST_F(WindowHabits, TheDataFolderHasOneHolderAtATime) {
    std::string why;
    // It starts out true so that the check below proves Acquire has cleared it; the child starts
    // with false for the opposite reason.
    bool busy = true;
    auto first = DataFolderLock::Acquire(root, why, busy);
    ASSERT_TRUE(first) << why;
    EXPECT_FALSE(busy);
    // The lock is taken before the fork, so the child cannot win a race for it.
    const pid_t child = fork();
    if (child == 0) {
        std::string childWhy;
        bool childBusy = false;
        const bool refused = !DataFolderLock::Acquire(root, childWhy, childBusy) && childBusy &&
                             childWhy.find("already running") != std::string::npos &&
                             childWhy.find(std::to_string(getppid())) != std::string::npos;
        // _exit skips destructors and exit handlers: the child has a copy of the lock object and
        // of the test program's buffered output, and must not act on either.
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    // Waiting for the child keeps the lock held during its whole attempt; releasing it earlier
    // could let the child succeed.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a second process took the lock";
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(root, why, busy)) << why;
}

// A folder where no lock file can be made is not "in use": the caller goes on.
TEST_F(WindowHabits, AFolderWithoutRoomForTheLockIsNotBusy) {
    // A plain file in place of the folder makes creating the lock file fail, even for root.
    std::ofstream(root / "file") << "x";
    std::string why;
    bool busy = true;
    EXPECT_FALSE(DataFolderLock::Acquire(root / "file", why, busy));
    EXPECT_FALSE(busy);
    EXPECT_NE(why.find("cannot make the lock file"), std::string::npos) << why;
}

}  // namespace
