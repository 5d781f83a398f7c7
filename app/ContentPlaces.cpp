/*
 * Builds the ordered list of folders that may hold the content and hands it to the engine's lookup
 * together with a marker file name.
 */
#include "app/ContentPlaces.h"

#include <cstdlib>

#include "engine/platform/ContentFolder.h"
#include "game/core/GameBuild.h"

namespace App {

namespace {
// Every content folder has it, and the game cannot start without it.
constexpr std::string_view kMarker = "config.json";
}  // namespace

std::vector<std::filesystem::path> ContentPlaces::Candidates() {
    std::vector<std::filesystem::path> places;
    // A variable that is set but empty counts as unset.
    if (const char* fromEnvironment = std::getenv("WHISKERBY_CONTENT"); fromEnvironment && *fromEnvironment) {
        places.emplace_back(fromEnvironment);
    }
    const std::filesystem::path executable = Engine::ContentFolder::ExecutableFolder();
    if (!executable.empty()) {
        // For an executable in /usr/bin this is a folder under /usr/share.
        places.push_back(executable.parent_path() / "share" / Halvex::Plink::GameBuild::kName);
        places.push_back(executable / "content");
    }
    return places;
}

std::optional<std::filesystem::path> ContentPlaces::Find(std::string& error) {
    const std::vector<std::filesystem::path> places = Candidates();
    auto found = Engine::ContentFolder::Find(places, kMarker, error);
    // The list is empty only when the variable is unset and the executable's folder is unknown. No
    // place could be named then, so the message says what to set.
    if (!found && places.empty()) error = "no content folder: set WHISKERBY_CONTENT to one";
    return found;
}

}  // namespace App
