/*
 * Removes one screen template from a copied content folder and checks that starting the game then
 * fails with exit code 1 and a message on stderr.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::ProgramRun;

// The game on a copy of the content folder that lacks the lobby's screen.
TEST(ScreenStartRun, AMissingScreenTemplateEndsTheStartWithItsFileName) {
    ProgramRun run;
    std::filesystem::copy(WHISKERBY_CONTENT_DIR, run / "content", std::filesystem::copy_options::recursive);
    std::filesystem::remove(run / "content/ui/menu.json");
    setenv("WHISKERBY_CONTENT", run.Path("content").c_str(), 1);
    const int code = run.RunScript(R"({"actions": [{"wait": 1, "quit": true}]})", {"--game"});
    unsetenv("WHISKERBY_CONTENT");
    EXPECT_EQ(code, 1) << run.err();
    // The expected path is built from the copy, so the message must name the folder set in the
    // variable, not the shipped one.
    EXPECT_NE(run.err().find("screen template " + run.Path("content/ui/menu.json") + " cannot be read"),
              std::string::npos)
        << run.err();
}

}  // namespace
