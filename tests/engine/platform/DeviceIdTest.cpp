/*
 * The tests check that an installation gets one id of 36 characters, stored in its data folder and
 * read back later. DeviceId keeps the id for the run and DataFolder says where the file lies, both
 * as static state. A test therefore plays a new run with DeviceId::Reset, and another installation
 * by setting a different folder first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"

using namespace Engine;

namespace {

class DeviceIdTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("whiskerby-deviceid-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        Use(root / "a");
    }
    void TearDown() override {
        DeviceId::Reset();
        DataFolder::Reset();
        std::filesystem::remove_all(root);
    }
    // The reset has to go with the new folder: an id already held for the run would otherwise be
    // returned without a look at the new place.
    void Use(const std::filesystem::path& folder) {
        DataFolder::Set(folder);
        DeviceId::Reset();
    }
    // Reads the first line without its line end; a missing file gives an empty text, which then
    // fails the comparison with the id.
    static std::string FileText(const std::filesystem::path& folder) {
        std::ifstream in(folder / DeviceId::kFileName);
        std::string text;
        std::getline(in, text);
        return text;
    }
    std::filesystem::path root;
};

TEST_F(DeviceIdTest, AnIdThatIsNotARegularFileIsReplacedWithoutReadingIt) {
    // A FIFO would block the start for ever; a link to /dev/zero would fill memory.
    for (const char* kind : {"fifo", "zero"}) {
        SCOPED_TRACE(kind);
        const std::filesystem::path folder = root / kind;
        std::filesystem::create_directories(folder);
        // The file is put in place before Use and Get, so the id code meets it on its first look
        // at this folder.
        const std::filesystem::path file = folder / DeviceId::kFileName;
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink("/dev/zero", file);
        }
        Use(folder);
        testing::internal::CaptureStderr();
        const std::string id = DeviceId::Get();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("is not a regular file"), std::string::npos);
        EXPECT_EQ(id.size(), 36u);
        // symlink_status looks at the entry itself. Following a link would report on its target,
        // and a link left in place could go unnoticed.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(FileText(folder), id);
    }
}

TEST_F(DeviceIdTest, IsCreatedOnceAndReadBackFromTheDataFolder) {
    std::string id = DeviceId::Get();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(FileText(root / "a"), id);
    // This forgets the id in memory but leaves the file and the folder setting, so the next Get
    // has to read from disk.
    DeviceId::Reset();
    EXPECT_EQ(DeviceId::Get(), id) << "a new run reads the stored id";

    Use(root / "b");
    EXPECT_NE(DeviceId::Get(), id) << "another installation, another id";
}

TEST_F(DeviceIdTest, AMalformedFileIsReplacedAndAnUnwritableFolderStillGivesAnId) {
    // Get has not run yet, so the folder may not exist, and a stream does not create missing
    // folders.
    std::filesystem::create_directories(root / "a");
    std::ofstream(root / "a" / DeviceId::kFileName) << "not an id\n";
    std::string id = DeviceId::Get();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(FileText(root / "a"), id);

    std::ofstream(root / "file") << "x";
    // This obstacle works for root too, which permission bits would not.
    Use(root / "file" / "below");  // a folder inside a plain file cannot exist
    std::string once = DeviceId::Get();
    EXPECT_EQ(once.size(), 36u);
    // With nothing stored, the second call can match the first only if the id is held in memory.
    EXPECT_EQ(DeviceId::Get(), once) << "kept for the run";
}

}  // namespace
