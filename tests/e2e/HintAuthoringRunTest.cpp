/*
 * Runs the hint editor by script on a copied content folder and compares the hint file before and
 * after. WHISKERBY_CONTENT points the program at the copy; the program starts with this process's
 * environment, so the variable has to be set before the run and cleared after it. The cases cover
 * a saved edit, a refused save and a missing option.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::ProgramRun;
using nlohmann::json;

// The program as the hint authoring tool, on a copy of the content folder.
class HintAuthoringRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(WHISKERBY_CONTENT_DIR, run / "content", std::filesystem::copy_options::recursive);
        original = run.Read("content/hintdata.json");
        setenv("WHISKERBY_CONTENT", run.Path("content").c_str(), 1);
    }
    // GoogleTest calls this after a failed ASSERT too, so the variable does not reach the next
    // test in this process.
    void TearDown() override { unsetenv("WHISKERBY_CONTENT"); }

    ProgramRun run;
    std::string original;
};

TEST_F(HintAuthoringRun, AMarkerDraggedWithTheMouseIsSavedAsTheLevelsHint) {
    // Both drags start at (-1, 0) and end at (-2, 1.5) and (0, 5). The saved line below is the
    // start point (0, -5.5) followed by those two ends in that order.
    const char* script = R"({"actions": [
        {"wait": 0.2, "tap": "HintButtonCat1"},
        {"wait": 0.1, "drag": {"points": [[-1, 0], [-2, 1.5]], "seconds": 0.3}},
        {"wait": 0.1, "tap": "HintButtonCat1"},
        {"wait": 0.1, "drag": {"points": [[-1, 0], [0, 5]], "seconds": 0.3}},
        {"wait": 0.1, "tap": "HintButtonSave"},
        {"wait": 0.1, "quit": true}
    ]})";
    ASSERT_EQ(run.RunScript(script, {"--editor", "--level", "1"}), 0) << run.err();
    const std::string saved = run.Read("content/hintdata.json");
    const json before = json::parse(original), after = json::parse(saved);
    ASSERT_EQ(after["ListHints"].size(), before["ListHints"].size());
    EXPECT_EQ(after["ListHints"][0]["levelName"], "level_1");
    EXPECT_EQ(after["ListHints"][0]["ListItems"][0]["ListPos"],
              json::parse(R"([{"pos": {"x": 0.0, "y": -5.5}}, {"pos": {"x": -2.0, "y": 1.5}}, {"pos": {"x": 0.0, "y": 5.0}}])"));
    for (size_t i = 1; i < before["ListHints"].size(); ++i) EXPECT_EQ(after["ListHints"][i], before["ListHints"][i]);
    // Level 1 is the first entry: from the second one on, the file is as it was.
    const std::string second = "\"levelName\": \"level_2\"";
    ASSERT_NE(original.find(second), std::string::npos);
    // Compares the raw text, so a change of layout or key order shows up here, which the
    // comparison of parsed JSON above does not see.
    EXPECT_EQ(saved.substr(saved.find(second)), original.substr(original.find(second)));
}

TEST(HintAuthoringInstalledRun, RefusesToWriteIntoAnInstalledContentFolder) {
    ProgramRun run;
    std::filesystem::create_directories(run / "usr/share");
    std::filesystem::copy(WHISKERBY_CONTENT_DIR, run / "usr/share/whiskerby", std::filesystem::copy_options::recursive);
    const std::string original = run.Read("usr/share/whiskerby/hintdata.json");
    setenv("WHISKERBY_CONTENT", run.Path("usr/share/whiskerby").c_str(), 1);
    // The exit code is kept so that the variable is cleared before an ASSERT can leave the test.
    const int code = run.RunScript(R"({"actions": [{"wait": 0.2, "tap": "HintButtonSave"}, {"wait": 0.1, "quit": true}]})",
                                   {"--editor", "--level", "1"});
    unsetenv("WHISKERBY_CONTENT");
    ASSERT_EQ(code, 0) << run.err();
    EXPECT_NE(run.err().find("is an installed content folder"), std::string::npos) << run.err();
    EXPECT_EQ(run.Read("usr/share/whiskerby/hintdata.json"), original);
    EXPECT_FALSE(std::filesystem::exists(run / "usr/share/whiskerby/hintdata.json.saving"));
}

TEST_F(HintAuthoringRun, TheEditorNeedsALevel) {
    EXPECT_EQ(run.Run({"--editor"}), 2);
    EXPECT_NE(run.err().find("--editor needs --level"), std::string::npos) << run.err();
}

}  // namespace
