/*
 * Keeps the texts of read files in memory, keyed by path and checked against the stat the caller
 * passes in. Read looks for an entry with a matching status, otherwise reads the file and stores
 * the text only if that status is old enough and a second stat still agrees with it. The mutex
 * guards the map alone and is free while the disk is read, so two threads may read the same file
 * at once; the later insert wins.
 */
#include "engine/storage/ContentTexts.h"

#include <ctime>

#include "engine/core/SmallFile.h"

namespace Engine {

namespace {

std::chrono::nanoseconds SinceEpoch(const struct timespec& at) {
    return std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec);
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

ContentTexts::ContentTexts(std::chrono::nanoseconds settled, size_t most) : settled_(settled), most_(most) {}

bool ContentTexts::SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && SameTime(a.st_mtim, b.st_mtim) &&
           SameTime(a.st_ctim, b.st_ctim);
}

bool ContentTexts::Settled(const struct stat& status) const {
    // File times come from the kernel's clock, as does this one.
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // Both times must lie strictly before this limit, so a file dated in the future also counts as
    // unsettled.
    const std::chrono::nanoseconds limit = SinceEpoch(now) - settled_;
    return SinceEpoch(status.st_mtim) < limit && SinceEpoch(status.st_ctim) < limit;
}

std::shared_ptr<const std::string> ContentTexts::Read(const std::filesystem::path& file, const struct stat& status,
                                                      std::string& problem) {
    const std::string& key = file.native();
    {
        std::lock_guard lock(mutex_);
        if (auto it = byPath_.find(key); it != byPath_.end() && SameFile(it->second.status, status)) {
            return it->second.text;
        }
    }
    std::optional<std::string> text = SmallFile::Read(file, problem);
    if (!text) return nullptr;
    auto shared = std::make_shared<const std::string>(std::move(*text));
    // Kept only when nothing changed the file while it was read.
    struct stat after {};
    if (!Settled(status) || ::stat(file.c_str(), &after) != 0 || !SameFile(status, after)) return shared;
    std::lock_guard lock(mutex_);
    // A full map is emptied whole; texts already handed out live on through their shared pointers.
    if (byPath_.size() >= most_) byPath_.clear();
    byPath_.insert_or_assign(key, Entry{status, shared});
    return shared;
}

}  // namespace Engine
