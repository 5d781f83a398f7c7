/*
 * Looks for a font file by exact name through an ordered list of folders and returns the first
 * match. Nothing is cached, so each call reads the environment and the disk again.
 */
#include "engine/render/sdl/FontLocator.h"

#include <cstdlib>
#include <filesystem>

namespace Engine {

namespace fs = std::filesystem;

std::vector<std::string> FontLocator::SearchFolders() {
    std::vector<std::string> folders{"/usr/share/fonts/truetype/dejavu"};
    // An empty variable counts as unset; otherwise the folder would become /fonts at the root.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) folders.push_back(std::string(data) + "/fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
        folders.push_back(std::string(home) + "/.fonts");
    }
    folders.push_back("/usr/local/share/fonts");
    folders.push_back("/usr/share/fonts");
    return folders;
}

std::optional<std::string> FontLocator::FindIn(const std::vector<std::string>& folders, const std::string& fileName) {
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        // A file directly in the folder wins over one deeper down and spares the recursive walk.
        if (fs::path direct = fs::path(folder) / fileName; fs::is_regular_file(direct, ec)) return direct.string();
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
        // An error ends only this folder's walk, without throwing; the next folder is still tried.
        for (; !ec && it != end; it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> FontLocator::Find(bool bold) { return FindIn(SearchFolders(), bold ? kBold : kRegular); }

}  // namespace Engine
