/*
 * Checks that SmallFile::Read returns a regular file's bytes unchanged and turns down other things
 * with a fixed message, using real files in a temporary folder made for each test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/SmallFile.h"

using Engine::SmallFile;

namespace {

class SmallFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs that happen at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("whiskerby-smallfile-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(SmallFileTest, ReadsARegularFileWhole) {
    // The explicit length of 11 keeps the zero byte and the "x" after it. Without it the string
    // would end at the zero, and a read that stopped there would go unnoticed.
    std::ofstream(dir / "a.json", std::ios::binary) << std::string("{\"a\": 1}\n\0x", 11);
    std::string error;
    EXPECT_EQ(SmallFile::Read(dir / "a.json", error), std::string("{\"a\": 1}\n\0x", 11));
    std::filesystem::create_symlink(dir / "a.json", dir / "link.json");
    EXPECT_TRUE(SmallFile::Read(dir / "link.json", error)) << "a link to a regular file is that file";
}

TEST_F(SmallFileTest, RefusesWhatIsNotASmallRegularFile) {
    // Nothing writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Links are followed, so the verdict falls on the endless device behind this one.
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    std::filesystem::create_directories(dir / "folder");
    // One byte over the limit of 99 passed to Read below.
    std::ofstream(dir / "big") << std::string(100, 'x');
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& c : {Case{"fifo", "is not a regular file"}, Case{"zero", "is not a regular file"},
                          Case{"folder", "is not a regular file"}, Case{"big", "is larger than 99 bytes"},
                          Case{"missing", "does not exist"}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(SmallFile::Read(dir / c.name, error, 99));
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
