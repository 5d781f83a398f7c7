/*
 * Plays single levels and runs the level tools of the program, judging them by exit code, trace,
 * stdout and written files. Tests that change content work on a copy and point WHISKERBY_CONTENT
 * at it while the program runs. Run empties stdout.txt at its start, so output must be read before
 * the next run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/sdl/SdlRenderBackend.h"

#include "tests/e2e/ProgramRun.h"

namespace {

// Keeps trace order and repeats, so a comparison with a full list also fails on an extra or
// missing event.
std::vector<std::string> BusNames(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> names;
    for (const auto& e : E2e::ProgramRun::OfKind(trace, "bus")) names.push_back(e.value("name", ""));
    return names;
}

// Level 4 has a wall between the cat and her kitten: straight through is
// refused, around it wins.
TEST(LevelRun, ALineThroughTheWallIsRefusedAndOneAroundItWins) {
    E2e::ProgramRun run;
    // The first drag stays on x = 0; the second swings out to x = 3.9 and 4.1 and comes back to
    // the same end point.
    const char* script = R"({"actions": [
        {"wait": 0.5, "drag": {"points": [[0, -4.5], [0, -1], [0, 2], [0, 4.8]], "seconds": 1.0}},
        {"wait": 0.5, "drag": {"points": [[0, -4.5], [3.9, -2.0], [4.1, 1.5], [0, 4.8]], "seconds": 1.5}},
        {"until": "BeforeWinEvent", "timeout": 20}
    ]})";
    ASSERT_EQ(run.RunScript(script, {"--level", "4", "--trace", run.Path("trace.jsonl")}), 0) << run.err();
    auto trace = run.Trace();
    EXPECT_EQ(BusNames(trace), (std::vector<std::string>{"StartMovingEvent", "BeforeWinEvent"}));
    double moving = -1;
    for (const auto& e : trace) {
        if (e.value("kind", "") == "bus" && e.value("name", "") == "StartMovingEvent") moving = e["t"];
    }
    // The first drag runs from about 0.5 to 1.5 s and the second starts after another 0.5 s, at
    // 2.0 s. A start of movement later than that belongs to the second line.
    EXPECT_GT(moving, 2.0) << "the first line, blocked by the wall, set nothing running";
}

TEST(LevelRun, SolveDrawsTheLevelsHint) {
    E2e::ProgramRun run;
    const char* script = R"({"actions": [{"wait": 0.2, "solve": true}, {"until": "BeforeWinEvent", "timeout": 20}]})";
    // No trace is needed: an until that times out ends the run with exit code 4, so 0 means the
    // win was seen.
    EXPECT_EQ(run.RunScript(script, {"--level", "3"}), 0) << run.err();
}

TEST(LevelRun, CheckLevelsWinsEveryShippedLevel) {
    E2e::ProgramRun run;
    ASSERT_EQ(run.Run({"--check-levels"}), 0) << run.Read("stdout.txt");
    const std::string out = run.Read("stdout.txt");
    EXPECT_NE(out.find(" passed, 0 failed"), std::string::npos) << out;
    EXPECT_NE(out.find("level_1: won"), std::string::npos) << out;
}

// The solver on a copy of the content whose hint file lost level 4's entry:
// it finds lines without one, stores them, and the checker then wins the
// level by them.
TEST(LevelRun, TheSolverWritesAHintThatTheCheckerWinsBy) {
    namespace fs = std::filesystem;
    E2e::ProgramRun run;
    fs::copy(WHISKERBY_CONTENT_DIR, run / "content", fs::copy_options::recursive);
    const fs::path hintFile = run / "content" / "hintdata.json";
    // The ordered type keeps the keys in the order of the file when it is written back.
    nlohmann::ordered_json hints = nlohmann::ordered_json::parse(std::ifstream(hintFile));
    auto& list = hints["ListHints"];
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)["levelName"] == "level_4") {
            list.erase(it);
            // Erasing invalidates the iterator, so the loop must end here.
            break;
        }
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it.
    std::ofstream(hintFile) << hints.dump(2);
    setenv("WHISKERBY_CONTENT", run.Path("content").c_str(), 1);

    // Shows first that the checker does depend on the entry; otherwise the win at the end would
    // prove nothing about the solver.
    ASSERT_EQ(run.Run({"--check-levels"}), 1);
    EXPECT_NE(run.Read("stdout.txt").find("level_4: FAILED: no hint"), std::string::npos) << run.Read("stdout.txt");

    ASSERT_EQ(run.Run({"--solve-level", "4", "--write-hint"}), 0) << run.err();
    const std::string solved = run.Read("stdout.txt");
    // rfind with position 0 can match only at the start, so this is a starts-with test.
    EXPECT_EQ(solved.rfind("level_4: solved after ", 0), 0u) << solved;
    EXPECT_NE(solved.find("\n  cat 0: (0, -5.5) "), std::string::npos) << solved;
    EXPECT_NE(solved.find("hint of level_4 written to "), std::string::npos) << solved;

    const int checked = run.Run({"--check-levels"});
    unsetenv("WHISKERBY_CONTENT");
    EXPECT_EQ(checked, 0) << run.Read("stdout.txt");
    EXPECT_NE(run.Read("stdout.txt").find("level_4: won"), std::string::npos) << run.Read("stdout.txt");
}

// The sheet of a content folder cut down to its first three levels: one row
// of pictures with their captions.
TEST(LevelRun, TheLevelSheetShowsEveryLevel) {
    namespace fs = std::filesystem;
    E2e::ProgramRun run;
    fs::copy(WHISKERBY_CONTENT_DIR, run / "content", fs::copy_options::recursive);
    // Stops at the first missing number, so this relies on level files being numbered without
    // gaps.
    for (int n = 4; fs::exists(run / "content" / "levels" / ("level_" + std::to_string(n) + ".json")); ++n) {
        fs::remove(run / "content" / "levels" / ("level_" + std::to_string(n) + ".json"));
    }
    setenv("WHISKERBY_CONTENT", run.Path("content").c_str(), 1);
    const int written = run.Run({"--level-sheet", run.Path("sheet.png")});
    unsetenv("WHISKERBY_CONTENT");
    ASSERT_EQ(written, 0) << run.err();
    const std::string out = run.Read("stdout.txt");
    EXPECT_NE(out.find("1  -  1 try (straight): 1 cat\n"), std::string::npos) << out;
    EXPECT_NE(out.find("3  -  "), std::string::npos) << out;
    EXPECT_EQ(out.find("4  -  "), std::string::npos) << out;
    std::string error;
    const auto sheet = Engine::SdlRenderBackend::LoadImageFile(run.Path("sheet.png"), &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_GT(sheet->width(), sheet->height());  // eight pictures a row, one row
    EXPECT_TRUE(fs::exists(run / "sheet.png.pictures" / "level_3.png"));
}

TEST(LevelRun, WriteHintNeedsALevelToSolve) {
    E2e::ProgramRun run;
    EXPECT_EQ(run.Run({"--write-hint"}), 2);
    EXPECT_NE(run.err().find("--write-hint needs --solve-level"), std::string::npos) << run.err();
}

TEST(LevelRun, AnUnknownLevelFailsClearly) {
    E2e::ProgramRun run;
    // An empty script on its own exits 0, so code 1 comes from the level.
    EXPECT_EQ(run.RunScript(R"({"actions": []})", {"--level", "999"}), 1);
    EXPECT_NE(run.err().find("level"), std::string::npos) << run.err();
}

}  // namespace
