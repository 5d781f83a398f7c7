#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// Where the program's read-only content lives, wherever it was built or
// installed, and whether a tool may write into it.
class ContentFolder final {
public:
    ContentFolder() = delete;

    // The first of `places` that is a folder holding `marker`; none, with the
    // places looked at in `error`, when no place holds it.
    static std::optional<std::filesystem::path> Find(std::span<const std::filesystem::path> places,
                                                     std::string_view marker, std::string& error);
    // The folder of the running executable (empty when the system will not say).
    static std::filesystem::path ExecutableFolder();
    // An installed content folder: one under share/<app>, as an install
    // puts it and as no source or build tree does.
    static bool IsInstalled(const std::filesystem::path& folder, std::string_view app);
    // Why `file` must not be written by an authoring tool: it lies in an
    // installed content folder of `app`, or it (or, when new, its folder) is
    // not writable. Empty when it may be written.
    static std::string WriteRefusal(const std::filesystem::path& file, std::string_view app);
};

}  // namespace Engine
