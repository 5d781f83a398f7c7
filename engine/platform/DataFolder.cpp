/*
 * Returns the override when one is set and otherwise works the folder out from the environment on
 * every call. Nothing here creates the folder.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <optional>

namespace Engine {

namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
}  // namespace

std::filesystem::path DataFolder::Path() { return Override() ? *Override() : Default(); }

void DataFolder::Set(std::filesystem::path folder) { Override() = std::move(folder); }

void DataFolder::Reset() { Override().reset(); }

std::filesystem::path DataFolder::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "whiskerby";
    const char* home = std::getenv("HOME");
    // Without a home the working folder is the only writable guess.
    std::filesystem::path base = home && *home ? std::filesystem::path(home) / ".local" / "share" : ".";
    return base / "whiskerby";
}

}  // namespace Engine
