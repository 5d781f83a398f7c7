#include <gtest/gtest.h>

#include "tests/e2e/ProgramRun.h"

namespace {

std::vector<std::string> BusNames(const std::vector<nlohmann::json>& trace) {
    std::vector<std::string> names;
    for (const auto& e : E2e::ProgramRun::OfKind(trace, "bus")) names.push_back(e.value("name", ""));
    return names;
}

// Level 4 has a wall between the cat and her kitten: straight through is
// refused, around it wins.
TEST(LevelRun, ALineThroughTheWallIsRefusedAndOneAroundItWins) {
    E2e::ProgramRun run;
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
    EXPECT_GT(moving, 2.0) << "the first line, blocked by the wall, set nothing running";
}

TEST(LevelRun, SolveDrawsTheLevelsHint) {
    E2e::ProgramRun run;
    const char* script = R"({"actions": [{"wait": 0.2, "solve": true}, {"until": "BeforeWinEvent", "timeout": 20}]})";
    EXPECT_EQ(run.RunScript(script, {"--level", "3"}), 0) << run.err();
}

TEST(LevelRun, CheckLevelsWinsEveryShippedLevel) {
    E2e::ProgramRun run;
    ASSERT_EQ(run.Run({"--check-levels"}), 0) << run.Read("stdout.txt");
    const std::string out = run.Read("stdout.txt");
    EXPECT_NE(out.find(" passed, 0 failed"), std::string::npos) << out;
    EXPECT_NE(out.find("level_1: won"), std::string::npos) << out;
}

TEST(LevelRun, AnUnknownLevelFailsClearly) {
    E2e::ProgramRun run;
    EXPECT_EQ(run.RunScript(R"({"actions": []})", {"--level", "999"}), 1);
    EXPECT_NE(run.err().find("level"), std::string::npos) << run.err();
}

}  // namespace
