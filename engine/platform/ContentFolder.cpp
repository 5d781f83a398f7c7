/*
 * Probes candidate folders for a marker and judges from path names and access rights whether a
 * file may be written. Paths are resolved before they are judged, so a relative or linked one
 * counts by where it leads.
 */
#include "engine/platform/ContentFolder.h"

#include <unistd.h>

#include <system_error>

namespace Engine {

namespace {
// Unlike canonical, weakly_canonical accepts a path whose last parts do not exist yet, as with a
// file about to be created. On failure the path comes back unchanged.
std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : absolute;
}
}  // namespace

std::optional<std::filesystem::path> ContentFolder::Find(std::span<const std::filesystem::path> places,
                                                         std::string_view marker, std::string& error) {
    std::string looked;
    for (const std::filesystem::path& place : places) {
        std::error_code ec;
        if (std::filesystem::is_directory(place, ec) && std::filesystem::exists(place / marker, ec)) {
            return Absolute(place);
        }
        looked += "\n  " + place.string();
    }
    error = "no content folder (one holding " + std::string(marker) + ") in any of:" + looked;
    return std::nullopt;
}

std::filesystem::path ContentFolder::ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : executable.parent_path();
}

bool ContentFolder::IsInstalled(const std::filesystem::path& folder, std::string_view app) {
    const std::filesystem::path absolute = Absolute(folder);
    // For an app named demo, /usr/share/demo passes but /usr/share/demo/levels does not, which is
    // why WriteRefusal tests every parent in turn.
    return absolute.filename() == app && absolute.parent_path().filename() == "share";
}

std::string ContentFolder::WriteRefusal(const std::filesystem::path& file, std::string_view app) {
    const std::filesystem::path absolute = Absolute(file);
    // The root directory is its own parent, so the walk ends when no relative part is left.
    for (std::filesystem::path folder = absolute.parent_path(); folder.has_relative_path();
         folder = folder.parent_path()) {
        if (IsInstalled(folder, app)) {
            return folder.string() + " is an installed content folder, which its package owns";
        }
    }
    std::error_code ec;
    // For a new file the folder's permission decides.
    const std::filesystem::path target = std::filesystem::exists(absolute, ec) ? absolute : absolute.parent_path();
    if (access(target.c_str(), W_OK) != 0) {
        return target.string() + " is read-only";
    }
    return {};
}

}  // namespace Engine
