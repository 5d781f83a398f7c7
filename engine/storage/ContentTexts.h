#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

// Texts of content files, read once per process while each file stays as it
// was: every level attempt of a checker or solver has a world of its own that
// reads the same skeletons, hints and catalogue again. A file is re-read when
// its status (device, inode, size, change and modification times) differs.
// A file changed within `settled` of being read is not kept: its times could
// still match a rewrite within the same clock tick.
class ContentTexts final {
public:
    explicit ContentTexts(std::chrono::nanoseconds settled, size_t most = 512);

    // The text of `file`, whose status the caller has just read; null with
    // `problem` saying why (as SmallFile words it).
    std::shared_ptr<const std::string> Read(const std::filesystem::path& file, const struct stat& status,
                                            std::string& problem);

private:
    struct Entry {
        struct stat status;
        std::shared_ptr<const std::string> text;
    };

    static bool SameFile(const struct stat& a, const struct stat& b);
    bool Settled(const struct stat& status) const;

    std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> byPath_;
    std::chrono::nanoseconds settled_;
    size_t most_;
};

}  // namespace Engine
