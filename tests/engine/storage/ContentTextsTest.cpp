#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/ContentTexts.h"
#include "engine/storage/Resources.h"
#include "tests/engine/storage/TempDir.h"

using Engine::ContentTexts;
using Engine::Resources;
using StorageTest::TempDir;
using StorageTest::WriteBytes;

namespace {

// As the designers' files are: written long before the game reads them.
void Age(const std::filesystem::path& file, std::chrono::hours by) {
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - by);
}

std::shared_ptr<const std::string> ReadNow(ContentTexts& texts, const std::filesystem::path& file) {
    struct stat status {};
    EXPECT_EQ(::stat(file.c_str(), &status), 0);
    std::string problem;
    return texts.Read(file, status, problem);
}

}  // namespace

TEST(ContentTexts, AnUnchangedFileIsReadOnceAndEveryChangeIsSeen) {
    struct Case {
        const char* change;
        std::function<void(const std::filesystem::path&)> apply;
        const char* text;
    };
    const std::vector<Case> cases = {
        // Same size and same inode: only the times tell.
        {"rewritten in place", [](const auto& f) { WriteBytes(f, "bbbb"), Age(f, std::chrono::hours(2)); }, "bbbb"},
        {"grown", [](const auto& f) { WriteBytes(f, "aaaaa"), Age(f, std::chrono::hours(1)); }, "aaaaa"},
        // A new file put in its place, with the old one's times.
        {"replaced", [](const auto& f) {
             const auto times = std::filesystem::last_write_time(f);
             WriteBytes(f.string() + ".new", "cccc");
             std::filesystem::last_write_time(f.string() + ".new", times);
             std::filesystem::rename(f.string() + ".new", f);
         }, "cccc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        TempDir dir;
        const std::filesystem::path file = dir / "cat.json";
        WriteBytes(file, "aaaa");
        Age(file, std::chrono::hours(3));
        ContentTexts texts(std::chrono::nanoseconds(0));
        const auto first = ReadNow(texts, file);
        ASSERT_TRUE(first);
        EXPECT_EQ(ReadNow(texts, file), first);  // the same copy, not read again
        c.apply(file);
        const auto changed = ReadNow(texts, file);
        ASSERT_TRUE(changed);
        EXPECT_EQ(*changed, c.text);
        EXPECT_EQ(*first, "aaaa");  // a holder of the old text keeps it
    }
}

TEST(ContentTexts, FilesOfTheSameNameInTwoFoldersKeepTheirOwnTexts) {
    TempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    WriteBytes(dir / "a" / "skins.json", "from a");
    WriteBytes(dir / "b" / "skins.json", "from b");
    Age(dir / "a" / "skins.json", std::chrono::hours(1));
    Age(dir / "b" / "skins.json", std::chrono::hours(1));
    ContentTexts texts(std::chrono::nanoseconds(0));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(*ReadNow(texts, dir / "a" / "skins.json"), "from a");
        EXPECT_EQ(*ReadNow(texts, dir / "b" / "skins.json"), "from b");
    }
}

TEST(ContentTexts, AFileMissingWhenReadGivesNoneWithTheReason) {
    TempDir dir;
    ContentTexts texts(std::chrono::nanoseconds(0));
    struct stat status {};
    std::string problem;
    EXPECT_EQ(texts.Read(dir / "gone.json", status, problem), nullptr);
    EXPECT_EQ(problem, "does not exist");
}

// A rewrite within the clock tick of a read leaves the file's status as it
// was; the game must still see the new text.
TEST(ContentTexts, AFileRewrittenAtOnceWithTheSameSizeIsSeenThroughResources) {
    TempDir dir;
    Resources::SetRoot(dir.path());
    for (const char* text : {"{\"v\":1}", "{\"v\":2}", "{\"v\":3}"}) {
        WriteBytes(dir / "config.json", text);
        EXPECT_EQ(Resources::LoadText("config"), std::string(text));
        EXPECT_EQ(*Resources::SharedText("config"), std::string(text));
    }
    // Another content folder with the same file names is another set of files.
    TempDir other;
    WriteBytes(other / "config.json", "{\"v\":9}");
    Resources::SetRoot(other.path());
    EXPECT_EQ(Resources::LoadText("config"), std::string("{\"v\":9}"));
    Resources::SetRoot({});
}

TEST(ContentTexts, ResourcesTellWhetherAFileIsThereWithoutReadingIt) {
    TempDir dir;
    std::filesystem::create_directories(dir / "levels" / "folder.json");
    WriteBytes(dir / "levels" / "level_1.json", "{}");
    Resources::SetRoot(dir.path());
    EXPECT_TRUE(Resources::Exists("levels/level_1"));
    EXPECT_FALSE(Resources::Exists("levels/level_2"));
    EXPECT_FALSE(Resources::Exists("levels/folder"));
    Resources::SetRoot({});
    EXPECT_FALSE(Resources::Exists("levels/level_1"));
}
