#pragma once

#include <filesystem>
#include <optional>

namespace Engine {

// Where the desktop window was, in screen points, so the next run opens it
// there: kept as a small JSON file in the data folder, written through a
// temporary file and a rename so a crash mid-write leaves the old one whole.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    static std::filesystem::path DefaultFile();  // <data folder>/window.json
    // None when the file is missing; a damaged one is also none, said in one line on stderr.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& file);
    // False, said on stderr, when it cannot be written.
    bool Save(const std::filesystem::path& file) const;
};

}  // namespace Engine
