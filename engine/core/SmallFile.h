#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Reads a file the game did not write itself, or that someone may have
// replaced: only a regular file (a FIFO would block the start, a link to a
// device would never end) and only up to a size the caller can afford.
class SmallFile final {
public:
    SmallFile() = delete;

    // Matches the JSON size limit: every file the game reads is smaller.
    static constexpr size_t kMaxBytes = 16 * 1024 * 1024;

    // The whole file, or none with `error` saying why ("is not a regular
    // file", "is larger than ...", "cannot be read"), worded to follow its name.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error,
                                           size_t maxBytes = kMaxBytes);
};

}  // namespace Engine
