/*
 * Runs the binary from a made-up install prefix and judges it by exit code, output and written
 * images. SetUp places the binary and clears the content variable; a test then adds content with
 * Install, sets the variable, or does neither, before it starts the program. That order matters
 * because the program starts with the environment of this process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/sdl/SdlRenderBackend.h"
#include "game/core/GameBuild.h"
#include "tests/e2e/ProgramRun.h"

namespace {

using E2e::ProgramRun;

// The program laid out as an install puts it, prefix/bin and
// prefix/share/whiskerby, far from the build tree and without
// WHISKERBY_CONTENT unless a test sets it.
class InstallLayoutRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(run / "prefix/bin");
        std::error_code linked;
        // A hard link avoids copying the binary but fails across file systems. The error_code
        // overload reports that without throwing, and the copy takes over.
        std::filesystem::create_hard_link(WHISKERBY_BINARY, run / "prefix/bin/whiskerby", linked);
        if (linked) std::filesystem::copy_file(WHISKERBY_BINARY, run / "prefix/bin/whiskerby");
        run.UseBinary(run.Path("prefix/bin/whiskerby"));
        unsetenv("WHISKERBY_CONTENT");
    }
    void TearDown() override { unsetenv("WHISKERBY_CONTENT"); }
    void Install() {
        std::filesystem::create_directories(run / "prefix/share");
        std::filesystem::copy(WHISKERBY_CONTENT_DIR, run / "prefix/share/whiskerby",
                              std::filesystem::copy_options::recursive);
    }

    ProgramRun run;
};

TEST_F(InstallLayoutRun, FindsTheInstalledContentBesideItself) {
    Install();
    ASSERT_EQ(run.Run({"--check-levels"}), 0) << run.err();
    EXPECT_NE(run.Read("stdout.txt").find(" passed, 0 failed"), std::string::npos) << run.Read("stdout.txt");
}

TEST_F(InstallLayoutRun, WithoutContentNamesEveryPlaceItLooked) {
    setenv("WHISKERBY_CONTENT", run.Path("nowhere").c_str(), 1);
    EXPECT_EQ(run.Run({"--check-levels"}), 1);
    // The full path of the place has to appear in stderr, not just its name.
    for (const char* place : {"nowhere", "prefix/share/whiskerby", "prefix/bin/content"}) {
        EXPECT_NE(run.err().find(run.Path(place)), std::string::npos) << place << " in " << run.err();
    }
}

TEST_F(InstallLayoutRun, TheVariableComesBeforeTheInstalledContent) {
    // The complete content is installed as well, and with it alone the check exits 0. Exit code 1
    // below therefore shows that the folder in the variable was the one used.
    Install();
    std::filesystem::copy(WHISKERBY_CONTENT_DIR, run / "mine", std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(run / "mine/levels");
    setenv("WHISKERBY_CONTENT", run.Path("mine").c_str(), 1);
    EXPECT_EQ(run.Run({"--check-levels"}), 1);  // no levels in the chosen folder
}

TEST_F(InstallLayoutRun, PrintsTheBuildsVersionWithoutContent) {
    ASSERT_EQ(run.Run({"--version"}), 0) << run.err();
    EXPECT_EQ(run.Read("stdout.txt"), "whiskerby " + std::string(Halvex::Plink::GameBuild::kVersion) + "\n");
}

TEST_F(InstallLayoutRun, DrawsTheIconAtEverySizeOnATransparentGround) {
    Install();
    ASSERT_EQ(run.Run({"--write-icons", run.Path("icons")}), 0) << run.err();
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::string error;
        const auto icon = Engine::SdlRenderBackend::LoadImageFile(run.Path("icons/" + name + "/apps/whiskerby.png"), &error);
        ASSERT_TRUE(icon) << name << ": " << error;
        EXPECT_EQ(icon->width(), size);
        EXPECT_EQ(icon->height(), size);
        EXPECT_EQ(icon->GetPixel(0, size - 1).a, 0.0f) << name;  // between the ears and below the chin: nothing
        EXPECT_EQ(icon->GetPixel(size / 2, 0).a, 0.0f) << name;
        // The sample point scales with the icon: (4, 8) at size 16, (64, 128) at size 256.
        const Engine::Color cheek = icon->GetPixel(size / 4, size / 2);
        EXPECT_EQ(cheek.a, 1.0f) << name;
        // A margin of 0.5 between red and blue, rather than an exact colour, leaves room for small
        // differences in drawing between the sizes.
        EXPECT_GT(cheek.r, cheek.b + 0.5f) << name;  // orange fur
    }
}

}  // namespace
