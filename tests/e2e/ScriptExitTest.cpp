/*
 * Checks the exit code and stderr message of script runs that are refused, fail or end as planned.
 * Two tables feed two parameterised tests: Refusal rows are scripts turned down before they run,
 * with exit code 2, and Outcome rows carry their own expected code. The plain tests between them
 * cover the command line, where the script file or the options are at fault.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::ProgramRun;

struct Refusal {
    const char* what;
    // A std::string, not a pointer, because one row builds its script by joining strings.
    std::string script;
    const char* message;  // a part of what stderr must say
};

// GoogleTest finds this by argument-dependent lookup and prints a case by its short name instead
// of dumping the bytes of the struct.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }

class ScriptRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(ScriptRefusal, ExitsTwoNamingTheActionBeforeAnythingRuns) {
    const Refusal& c = GetParam();
    ProgramRun run;
    // The trace option gives the check below a file to look at; Trace returns an empty list both
    // for an empty file and for none.
    EXPECT_EQ(run.RunScript(c.script, {"--trace", run.Path("trace.jsonl")}), 2);
    EXPECT_NE(run.err().find(c.message), std::string::npos) << run.err();
    // Refused before it ran: not even the first, valid action left a trace.
    EXPECT_TRUE(run.Trace().empty());
}

// Rows with a valid first action and a fault in a later one show that the whole script is checked
// before it starts. Indexes in the messages count from 0, so actions[1] is the second action. The
// deeply nested row has 100000 balanced brackets, so its depth is the fault, not its syntax. The
// last argument turns the what text into the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    E2e, ScriptRefusal,
    ::testing::Values(
        Refusal{"UnknownAction", R"({"actions": [{"tap": "Cat"}, {"jump": true}]})", R"(actions[1]: unknown action "jump")"},
        Refusal{"WrongType", R"({"actions": [{"online": "yes"}]})", "actions[0] (online): expects true or false"},
        Refusal{"UnknownKey", R"({"actions": [{"key": "Space"}]})", R"(actions[0] (key): expects "Escape")"},
        Refusal{"MissingField", R"({"actions": [{"quit": true}, {"drag": {"seconds": 1}}]})",
                R"(actions[1] (drag): needs "points")"},
        Refusal{"BadPoint", R"({"actions": [{"drag": {"points": [[0, 0], [1]]}}]})", "actions[0] (drag): points[1] must be [x, y]"},
        Refusal{"NegativeWait", R"({"actions": [{"tap": "Cat"}, {"tap": "Cat"}, {"wait": -1, "quit": true}]})",
                R"(actions[2] (quit): "wait" must be)"},
        Refusal{"TwoActions", R"({"actions": [{"tap": "Cat", "solve": true}]})", "actions[0]: has two actions"},
        Refusal{"UnknownField", R"({"actions": [{"clock": 60, "timeout": 1}]})", R"(actions[0] (clock): unknown field "timeout")"},
        Refusal{"NoAction", R"({"actions": [{"wait": 1}]})", "actions[0]: has no action"},
        Refusal{"KeyInBackground", R"({"actions": [{"app": "background"}, {"key": "Escape"}]})",
                "actions[1] (key): needs the app on screen"},
        Refusal{"PointerInBackground", R"({"actions": [{"app": "background"}, {"wait": 1, "tap": "Cat"}]})",
                "actions[1] (tap): needs the app on screen, but actions[0] sent it to the background"},
        Refusal{"NotAnObject", R"([{"quit": true}])", R"(must be a JSON object {"actions": [...]})"},
        Refusal{"NotJson", R"({"actions": [{"quit": true})", "is not valid JSON"},
        Refusal{"NumberPastADouble", R"({"actions": [{"tap": "Cat"}, {"clock": 1e400}]})", "is not valid JSON"},
        Refusal{"AdsNestedFarTooDeep",
                R"({"actions": [{"ads": {"a": )" + std::string(100000, '[') + std::string(100000, ']') + "}}]}",
                "is nested deeper than 64 levels"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

TEST(E2eScript, UnreadableScriptExitsTwo) {
    ProgramRun run;
    // Uses Run, since RunScript would write the script file first.
    EXPECT_EQ(run.Run({"--headless", "--script", run.Path("missing.json")}), 2);
    EXPECT_NE(run.err().find("does not exist"), std::string::npos) << run.err();
    EXPECT_EQ(run.Run({"--headless", "--script", run.Path("")}), 2);  // a folder
    EXPECT_NE(run.err().find("is not a file"), std::string::npos) << run.err();
}

TEST(E2eScript, ScriptOptionsThatCannotCombineAreRefused) {
    ProgramRun run;
    // A valid script, so a refusal below comes from the options.
    const std::string script = run.Script(R"({"actions": []})");
    EXPECT_EQ(run.Run({"--script", script}), 2);
    EXPECT_NE(run.err().find("--script needs --headless"), std::string::npos) << run.err();
    EXPECT_EQ(run.Run({"--headless", "--script", script, "--frames", "3"}), 2);
    EXPECT_EQ(run.Run({"--headless", "--max-seconds", "3"}), 2);
    EXPECT_EQ(run.Run({"--headless", "--script", script, "--max-seconds", "0"}), 2);
}

struct Outcome {
    const char* what;
    const char* script;
    int exitCode;
    const char* message;  // a part of stderr; empty: anything
};

void PrintTo(const Outcome& c, std::ostream* os) { *os << c.what; }

class ScriptOutcome : public ::testing::TestWithParam<Outcome> {};

TEST_P(ScriptOutcome, ExitCodeSaysHowTheRunEnded) {
    const Outcome& c = GetParam();
    ProgramRun run;
    // The waits in the table are chosen against this limit of 2 s: 1.9 s fits, 3 s and 5 s do not.
    EXPECT_EQ(run.RunScript(c.script, {"--max-seconds", "2"}), c.exitCode) << run.err();
    // find returns 0 for an empty text, so such a row checks the exit code alone.
    EXPECT_NE(run.err().find(c.message), std::string::npos) << run.err();
}

// The codes here are 0 for a run that ended as planned, 1 for an action that failed, 2 for a
// refused script, 3 for running past --max-seconds and 4 for an until that timed out. An until
// also accepts an entry left by an earlier action, but the same entry does not satisfy two of
// them: the second wait for reachability needs a second entry and times out after 0.2 s.
INSTANTIATE_TEST_SUITE_P(
    E2e, ScriptOutcome,
    ::testing::Values(
        Outcome{"EmptyScript", R"({"actions": []})", 0, ""},
        Outcome{"EndsWithinMaxSeconds", R"({"actions": [{"wait": 1.9, "clock": 60}]})", 0, ""},
        Outcome{"QuitSkipsTheRest", R"({"actions": [{"quit": true}, {"tap": "Nobody"}]})", 0, ""},
        Outcome{"WaitPastMaxSeconds", R"({"actions": [{"wait": 5, "quit": true}]})", 3,
                "ran past --max-seconds 2 in the wait before actions[0] (quit)"},
        // A background run does not tick the world, but its script time still counts.
        Outcome{"BackgroundPastMaxSeconds", R"({"actions": [{"app": "background"}, {"wait": 3, "app": "foreground"}]})",
                3, "ran past --max-seconds 2"},
        Outcome{"UntilTimesOut", R"({"actions": [{"until": "NeverSeen", "timeout": 0.5}]})", 4,
                R"(actions[0] (until): no "NeverSeen" in the trace within 0.5 s)"},
        Outcome{"UntilWithoutTimeoutMeetsMaxSeconds", R"({"actions": [{"until": "NeverSeen"}]})", 3, ""},
        Outcome{"UntilSeesAnEarlierActionsEntry", R"({"actions": [{"online": false}, {"clock": 5}, {"until": "reachability", "timeout": 0}]})",
                0, ""},
        Outcome{"SecondUntilWaitsForASecondEntry",
                R"({"actions": [{"online": false}, {"until": "reachability"}, {"until": "reachability", "timeout": 0.2}]})",
                4, "actions[2] (until)"},
        Outcome{"AdSettingsAreChecked", R"({"actions": [{"ads": {"fill": "yes"}}]})", 2,
                "\"fill\" must be true, false or a rate from 0 to 1"},
        Outcome{"TapOnAMissingObject", R"({"actions": [{"tap": "Nobody"}]})", 1,
                R"(actions[0] (tap): no object named "Nobody")"},
        Outcome{"SolveWithoutALevel", R"({"actions": [{"solve": true}]})", 1,
                "actions[0] (solve): no level play has registered a solver"},
        Outcome{"ScreenshotThatCannotBeSaved", R"({"actions": [{"screenshot": "/nonexistent/dir/shot.png"}]})", 1,
                "actions[0] (screenshot): cannot save"}),
    [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.what); });

}  // namespace
