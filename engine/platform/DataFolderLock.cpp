/*
 * Takes an exclusive flock on a file in the folder without waiting, then writes the process id
 * into that file. The returned object owns the descriptor, and closing it gives up the lock. A
 * process that finds the lock taken reads the id back to name the holder.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Engine {

namespace {

// Empty when nothing can be read, for instance before a new holder has written its id; the message
// then leaves the process out.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string pid(text, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    // Emptied first: a stale id would name the wrong process in a later
    // message. A failure changes nothing: the lock goes with the descriptor.
    [[maybe_unused]] const int emptied = ftruncate(fd_, 0);
    close(fd_);
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& why,
                                                        bool& busy) {
    busy = false;
    std::error_code ec;
    // A failure here surfaces as a failing open below.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    // There is no O_TRUNC, since opening must not wipe the id of a current holder. O_CLOEXEC keeps
    // a program started later from inheriting the descriptor and the lock with it.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the read and the close below may change errno.
        const int error = errno;
        const std::string holder = HolderOf(fd);
        close(fd);
        busy = error == EWOULDBLOCK;
        if (busy) {
            why = "Whiskerby is already running on the data folder " + folder.string() +
                  (holder.empty() ? std::string() : " (process " + holder + ")") +
                  ". Close that copy first, or give this one another folder with --data-dir.";
        } else {
            why = "cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
        }
        return nullptr;
    }
    // The id only serves the message; the lock holds without it.
    const std::string pid = std::to_string(getpid()) + "\n";
    // Emptied before writing, or 87 written over 12345 would leave 45 on a second line.
    [[maybe_unused]] const bool written =
        ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

}  // namespace Engine
