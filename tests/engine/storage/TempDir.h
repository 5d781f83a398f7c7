/*
 * Gives the storage tests a temporary folder that cleans up after itself, and helpers to read,
 * write and list the files in it. Reading a file that cannot be opened gives an empty string and a
 * failed write goes unreported, whereas listing a missing folder throws.
 */
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace StorageTest {

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir final {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskerby-storage-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and it
        // creates the folder.
        path_ = mkdtemp(pattern.data());
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        // The overloads taking an error code report failures through it, so the destructor does
        // not throw over them.
        std::error_code ec;
        // Tests take write permission away; give it back so removal works.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec)) {
            // The iterator yields a folder before entering it, so the rights are back in time to
            // list its contents.
            if (entry.is_directory(ec)) std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ec);
        }
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in `dir` whose names start with `prefix`, sorted.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir, std::string_view prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting makes results repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace StorageTest
