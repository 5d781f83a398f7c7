#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/GameLoopScript.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::GameLoopScript;
using E2e::ProgramRun;
using nlohmann::json;

GameLoopScript& Back(GameLoopScript& script, double wait = 1.0) { return script.Add({{"wait", wait}, {"key", "Escape"}}); }

// The popup entries of a run, as "name open" / "name closed", in order.
std::vector<std::string> PopupSteps(const std::vector<json>& trace) {
    std::vector<std::string> steps;
    for (const json& e : trace) {
        if (e.value("kind", "") == "popup") steps.push_back(e.value("name", "") + " " + e.value("state", ""));
    }
    return steps;
}

// Esc walks back as a phone's back button does: the level to its levels
// list, the list to the lobby, the lobby to the quit question, which Esc
// closes again; answered yes, the program saves and ends by itself.
TEST(BackKeyRun, EscWalksBackToTheQuitQuestionAndYesEndsTheProgram) {
    ProgramRun run;
    GameLoopScript script;
    script.Loaded().LevelStarted();
    Back(script, 1.5).Until("UILevelsPopup", 3);
    Back(script);
    Back(script, 1.5).Until("quitPopup", 3);
    Back(script, 0.5);
    Back(script, 0.5).Tap("ButtonQuitYes", 0.5);
    // Reached only when the program did not end: the tap finds nothing and fails the run.
    script.Tap("NoSuchButton", 5);
    ASSERT_EQ(run.RunScript(script.Text(), {"--game", "--trace", run.Path("trace.jsonl"), "--max-seconds", "120"}), 0)
        << run.err();
    const auto trace = run.Trace();
    const std::vector<std::string> expected{"UILevelsPopup open", "UILevelsPopup closed", "quitPopup open",
                                            "quitPopup closed",   "quitPopup open",       "quitPopup closed"};
    std::vector<std::string> steps = PopupSteps(trace);
    EXPECT_EQ(steps, expected);
    ASSERT_FALSE(trace.empty());
    bool quit = false;
    for (const json& e : trace) quit = quit || (e.value("kind", "") == "app" && e.value("state", "") == "quit");
    EXPECT_TRUE(quit);
    EXPECT_TRUE(std::filesystem::exists(run / "data" / "save.db"));
}

// While the cats run the in-game buttons are locked, and so is the key:
// the level plays on to its results instead of going back.
TEST(BackKeyRun, EscWaitsWhileTheCatsRun) {
    ProgramRun run;
    GameLoopScript script;
    script.Loaded().LevelStarted().Add({{"wait", 1.5}, {"solve", true}});
    Back(script, 0.3).Until("WinFailPopup", 30).Quit();
    ASSERT_EQ(run.RunScript(script.Text(), {"--game", "--trace", run.Path("trace.jsonl"), "--max-seconds", "120"}), 0)
        << run.err();
    const std::vector<std::string> expected{"WinFailPopup open", "WinFailPopup closed"};
    EXPECT_EQ(PopupSteps(run.Trace()), expected);
}

// A full-screen ad covers the game and takes every input, the key too: the
// skip it was shown for goes through, and nothing opened beneath it.
TEST(BackKeyRun, EscWaitsWhileAFullScreenAdIsUp) {
    ProgramRun run;
    GameLoopScript script;
    script.Loaded().LevelStarted().Tap("ButtonSkipLevel", 1.5).Until("FullscreenAdsShownEvent", 3);
    Back(script, 1.0);
    Back(script, 1.0);
    script.Until("OnRewardedAdsSkipEvent", 10).LevelStarted().Quit();
    ASSERT_EQ(run.RunScript(script.Text(), {"--game", "--trace", run.Path("trace.jsonl"), "--max-seconds", "120"}), 0)
        << run.err();
    EXPECT_TRUE(PopupSteps(run.Trace()).empty());
}

}  // namespace
