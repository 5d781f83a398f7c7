/*
 * Plays the program once from a script and judges the run afterwards from its trace. The script
 * drives the game and waits for events; one pass over the trace then notes the time of each
 * milestone, and the checks compare those times. A milestone that does not appear keeps its -1 and
 * so fails its comparison.
 */
#include <gtest/gtest.h>

#include "tests/e2e/ProgramRun.h"

namespace {

// The game as a player gets it: loading, then straight into level 1 on a
// fresh install, won by its hint, then the results.
TEST(GameRun, AFreshInstallPlaysLevelOneAndShowsTheResults) {
    E2e::ProgramRun run;
    const char* script = R"({"actions": [
        {"until": "StartGamePlayEvent", "timeout": 10},
        {"wait": 3, "solve": true},
        {"until": "BeforeWinEvent", "timeout": 20},
        {"until": "popup", "timeout": 5}
    ]})";
    ASSERT_EQ(run.RunScript(script, {"--game", "--trace", run.Path("trace.jsonl")}), 0) << run.err();
    auto trace = run.Trace();
    double gamePlay = -1, levelShown = -1, won = -1, results = -1;
    bool lobbyShown = false;
    for (const auto& e : trace) {
        const std::string kind = e.value("kind", "");
        if (kind == "bus" && e.value("name", "") == "StartGamePlayEvent") gamePlay = e["t"];
        // The test for a negative time keeps the first Idle entry that carries a level. Without it
        // a later return to Idle would move the time, possibly past the win.
        if (kind == "state" && e.contains("level") && e.value("state", "") == "Idle" && levelShown < 0) levelShown = e["t"];
        if (kind == "bus" && e.value("name", "") == "BeforeWinEvent") won = e["t"];
        if (kind == "popup" && e.value("state", "") == "open") {
            if (e.value("name", "") == "WinFailPopup" && results < 0) results = e["t"];
            if (e.value("name", "").find("Menu") != std::string::npos) lobbyShown = true;
        }
    }
    EXPECT_GE(gamePlay, 4.5) << "the loading screen shows for at least 4.5 s";
    EXPECT_GT(levelShown, gamePlay);
    EXPECT_FALSE(lobbyShown) << "a brand-new player goes straight into level 1";
    ASSERT_GT(won, levelShown);
    EXPECT_GT(results, won);
}

}  // namespace
