/*
 * Runs the program from the outside, each test with its own ProgramRun, and judges it by exit
 * code, error output, trace entries and written files. One run plays a level with the sound device
 * on, the other exports the clips to a folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace {

// The tests run with SDL_AUDIODRIVER=dummy: the real mixer, no sound card.
TEST(SoundRun, ALevelPlaysThroughTheSoundDeviceWithoutAnError) {
    E2e::ProgramRun run;
    const char* script = R"({"actions": [{"wait": 0.2, "solve": true}, {"until": "BeforeWinEvent", "timeout": 20},
                                         {"wait": 2.0, "quit": true}]})";
    ASSERT_EQ(run.RunScript(script, {"--level", "3", "--sound-device", "--log", "--trace", run.Path("trace.jsonl")}), 0)
        << run.err();
    EXPECT_NE(run.err().find("sound through SDL's dummy driver"), std::string::npos) << run.err();
    EXPECT_EQ(run.err().find("whiskerby:"), std::string::npos) << run.err();
    int dings = 0;
    int steps = 0;
    for (const auto& e : E2e::ProgramRun::OfKind(run.Trace(), "sound")) {
        // A refused sound leaves an entry in the trace too, so it is skipped here and the totals
        // stand for sounds that were accepted.
        if (e.contains("refused")) continue;
        dings += e.value("clip", "") == "Ding";
        steps += e.value("clip", "") == "FootStepSfx";
    }
    EXPECT_GT(dings, 0);
    EXPECT_GT(steps, 0);
}

TEST(SoundRun, ExportSoundsWritesEveryClipAsAWavFile) {
    E2e::ProgramRun run;
    ASSERT_EQ(run.Run({"--export-sounds", run.Path("sounds")}), 0) << run.err();
    for (const char* name : {"Ding", "CatMewEf", "FootStepSfx", "BgTune"}) {
        const std::filesystem::path file = run / "sounds" / (std::string(name) + ".wav");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::ifstream in(file, std::ios::binary);
        char riff[4];
        in.read(riff, 4);
        EXPECT_EQ(std::string(riff, 4), "RIFF");
        // A plain PCM WAV header takes 44 bytes, so a longer file has data behind its header.
        EXPECT_GT(std::filesystem::file_size(file), 44u);
    }
    EXPECT_NE(run.Read("stdout.txt").find("BgTune.wav"), std::string::npos);
}

}  // namespace
