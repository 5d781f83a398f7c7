#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

// Where the program looks for its content, so that a binary finds it
// wherever it was built or installed.
class ContentPlaces final {
public:
    ContentPlaces() = delete;

    // In order: $WHISKERBY_CONTENT when set; ../share/whiskerby from the
    // executable's folder, as an install lays it out; content/ beside the
    // executable, which the build tree links to the sources.
    static std::vector<std::filesystem::path> Candidates();
    // The first candidate holding the game's content; none, with every
    // place looked at in `error`, when there is none.
    static std::optional<std::filesystem::path> Find(std::string& error);
};

}  // namespace App
