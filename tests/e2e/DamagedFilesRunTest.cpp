/*
 * Runs the whole program on a data directory prepared with a bad file and expects exit code 0,
 * then inspects what the run left on disk. The short script just waits a second and quits, so
 * startup is what gets exercised.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/platform/DeviceId.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::ProgramRun;

constexpr const char* kShortGame = R"({"actions": [{"wait": 1, "quit": true}]})";

// The user record as someone's damaged or hostile store may hold it.
TEST(DamagedFilesRun, ARecordNestedFarTooDeepIsSetAsideAndTheGameStarts) {
    ProgramRun run;
    std::filesystem::create_directories(run / "data");
    // The brackets balance, so the text is well-formed JSON and only its depth of 200000 arrays is
    // at fault.
    const std::string deep = R"({"failCount": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    {
        // The inner scope closes this store before the program opens the same file.
        Engine::KeyValueStore store(run / "data" / "save.db");
        store.SetString("Data", deep);
    }
    ASSERT_EQ(run.RunScript(kShortGame, {"--game"}), 0) << run.err().substr(0, 400);
    EXPECT_NE(run.err().find("is not a readable record"), std::string::npos) << run.err().substr(0, 400);
    const Engine::KeyValueStore store(run / "data" / "save.db");
    EXPECT_EQ(store.GetString("Data.corrupt"), deep);
    // Started fresh, so the next start reads its record without a word.
    ASSERT_EQ(run.RunScript(kShortGame, {"--game"}), 0);
    EXPECT_EQ(run.err().find("is not a readable record"), std::string::npos) << run.err().substr(0, 400);
}

TEST(DamagedFilesRun, ADeviceIdThatIsAFifoDoesNotHoldUpTheStart) {
    ProgramRun run;
    std::filesystem::create_directories(run / "data");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here.
    ASSERT_EQ(::mkfifo((run / "data" / Engine::DeviceId::kFileName).c_str(), 0600), 0);
    ASSERT_EQ(run.RunScript(kShortGame, {"--game"}), 0) << run.err();
    EXPECT_TRUE(std::filesystem::is_regular_file(run / "data" / Engine::DeviceId::kFileName));
}

}  // namespace
