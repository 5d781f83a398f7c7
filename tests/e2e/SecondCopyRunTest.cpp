#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/GameLoopScript.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::GameLoopScript;
using E2e::ProgramRun;

// A second copy on the same data folder refuses to start, says why and
// leaves the first one's save alone; another folder is no problem.
TEST(SecondCopyRun, RefusesToShareTheDataFolderOfARunningCopy) {
    ProgramRun run;
    GameLoopScript idle;
    idle.Loaded().Idle(600);
    const pid_t first = run.Start({"--headless", "--game", "--script", run.Script(idle.Text(), "idle.json"), "--data-dir",
                                   run.Path("data"), "--max-seconds", "900"});
    ASSERT_GT(first, 0);
    // Wait until the first copy has taken the folder: its lock file appears then.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(run / "data" / "whiskerby.lock") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    GameLoopScript second;
    second.Quit(0);
    EXPECT_EQ(run.RunScript(second.Text(), {"--game"}), 1);
    EXPECT_NE(run.err().find("already running on the data folder"), std::string::npos) << run.err();
    EXPECT_NE(run.err().find(std::to_string(first)), std::string::npos) << run.err();

    EXPECT_EQ(run.Run({"--headless", "--game", "--script", run.Script(second.Text()), "--data-dir", run.Path("other")}), 0)
        << run.err();

    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    // Killed, the first copy held nothing any more: the folder is free.
    EXPECT_EQ(run.RunScript(second.Text(), {"--game"}), 0) << run.err();
}

}  // namespace
