#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// An advisory lock on the data folder, held for as long as this object lives,
// so that a second copy of the game never shares the first one's save. The
// lock file keeps the holder's process id for the message; the lock itself
// is the operating system's (flock), so a killed holder releases it at once.
class DataFolderLock final {
public:
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Null when another process holds the folder (`busy` set) or the lock
    // file cannot be made (a read-only folder: the save store then runs in
    // memory anyway); `why` says which, in words for the player.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& why, bool& busy);

    static constexpr const char* kFileName = "whiskerby.lock";

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace Engine
