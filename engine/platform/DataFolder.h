#pragma once

#include <filesystem>

namespace Engine {

// The app's persistent data folder: $XDG_DATA_HOME/whiskerby, else
// ~/.local/share/whiskerby, unless the program (--data-dir) or a test set one.
// Set it before anything reads it; main thread.
class DataFolder final {
public:
    static std::filesystem::path Path();
    static void Set(std::filesystem::path folder);
    static void Reset();  // back to the default
    static std::filesystem::path Default();
};

}  // namespace Engine
