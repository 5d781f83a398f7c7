/*
 * Turns resource paths into files under one shared content root and reads their text. A path is
 * split and checked first, then joined to the root, then checked on disk, and only then read
 * through a cache that lasts for the whole process. Refused paths, missing files and failed reads
 * come back as an empty result with a log line, not as an exception. SetRoot has to run before any
 * lookup can succeed.
 */
#include "engine/storage/Resources.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/storage/ContentTexts.h"

namespace Engine {

std::filesystem::path Resources::root_;

namespace {

constexpr std::string_view kRootAlias = "Json";
constexpr std::string_view kDefaultExtension = ".json";

// Splits on '/'; none when any segment could escape the root or is empty.
std::optional<std::vector<std::string_view>> SafeSegments(std::string_view path) {
    // The explicit length 2 puts the NUL character in the set beside the backslash. A NUL inside a
    // path would cut it short at c_str(), so stat would see a different file from the one checked
    // here.
    if (path.empty() || path.front() == '/' || path.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
        return std::nullopt;
    }
    // These are views into the caller's text, valid only as long as that text is.
    std::vector<std::string_view> segments;
    for (size_t start = 0;;) {
        const size_t end = path.find('/', start);
        const std::string_view segment = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        // A trailing slash is refused here too: "levels/" leaves an empty last segment.
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        segments.push_back(segment);
        if (end == std::string_view::npos) return segments;
        start = end + 1;
    }
}

}  // namespace

void Resources::SetRoot(std::filesystem::path contentDir) {
    root_ = std::move(contentDir);
    // Templates read their prefabs from the same folder.
    PrefabLibrary::SetReader([](std::string_view path) { return LoadText(path); });
}

std::optional<std::filesystem::path> Resources::FileFor(std::string_view resourcePath) {
    auto segments = SafeSegments(resourcePath);
    // "Json" alone would name the root folder itself, not a file.
    if (segments && segments->front() == kRootAlias) segments->erase(segments->begin());
    if (!segments || segments->empty()) {
        Log::Error("resource \"" + std::string(resourcePath) + "\" refused: not a path inside the content folder");
        return std::nullopt;
    }
    std::filesystem::path file = root_;
    for (std::string_view segment : *segments) file /= std::string(segment);
    // Any dot in the last segment counts as an extension, so "level.1" stays as it is while
    // "level_1" becomes "level_1.json".
    if (segments->back().find('.') == std::string_view::npos) file += std::string(kDefaultExtension);
    return file;
}

std::optional<std::filesystem::path> Resources::StatFile(std::string_view resourcePath, struct stat& status) {
    auto file = FileFor(resourcePath);
    if (!file) return std::nullopt;
    // With an empty root the joined path would be relative and resolve against the working
    // directory.
    if (root_.empty()) {
        Log::Error("resource \"" + std::string(resourcePath) + "\": no content folder set");
        return std::nullopt;
    }
    if (::stat(file->c_str(), &status) != 0 || S_ISDIR(status.st_mode)) {
        Log::Info("resource \"" + std::string(resourcePath) + "\": no file " + file->string());
        return std::nullopt;
    }
    return file;
}

std::shared_ptr<const std::string> Resources::SharedText(std::string_view resourcePath) {
    // A file written less than two seconds before it is read (hint authoring, a
    // test) is read again next time: that is longer than any file clock's tick.
    static ContentTexts texts(std::chrono::seconds(2));
    struct stat status {};
    // The status filled in here goes on to the cache together with the file.
    const auto file = StatFile(resourcePath, status);
    if (!file) return nullptr;
    std::string problem;
    std::shared_ptr<const std::string> text = texts.Read(*file, status, problem);
    if (!text) Log::Error("resource \"" + std::string(resourcePath) + "\": " + file->string() + " " + problem);
    return text;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    const std::shared_ptr<const std::string> text = SharedText(resourcePath);
    if (!text) return std::nullopt;
    return *text;
}

bool Resources::Exists(std::string_view resourcePath) {
    struct stat status {};
    return StatFile(resourcePath, status).has_value();
}

}  // namespace Engine
