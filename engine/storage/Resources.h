#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Built-in text resources by path, read from the content folder.
//
// A resource path is a relative path of '/'-separated segments. It names a
// file under the content root, except that a first segment "Json" stands for
// the root itself, and ".json" is added when the last segment has no
// extension: "Json/hintdata" -> <root>/hintdata.json,
// "levels/level_1" -> <root>/levels/level_1.json, "skins.txt" -> <root>/skins.txt.
// Paths that could leave the root (absolute, "..", ".", empty segments,
// backslashes) are refused.
class Resources final {
public:
    static void SetRoot(std::filesystem::path contentDir);
    static const std::filesystem::path& Root() { return root_; }

    // The file a resource path names, or none when the path is refused.
    static std::optional<std::filesystem::path> FileFor(std::string_view resourcePath);
    // The file's contents, or none when the path is refused or the file is
    // missing or unreadable.
    static std::optional<std::string> LoadText(std::string_view resourcePath);
    // The same text, shared: one copy per process while the file is unchanged
    // (the same pointer each time), so callers can key their parses by it.
    static std::shared_ptr<const std::string> SharedText(std::string_view resourcePath);
    // Whether the path names a file (not a folder), without reading it.
    static bool Exists(std::string_view resourcePath);

private:
    // The file and its status, or none (with the reason logged).
    static std::optional<std::filesystem::path> StatFile(std::string_view resourcePath, struct stat& status);

    static std::filesystem::path root_;
};

}  // namespace Engine
