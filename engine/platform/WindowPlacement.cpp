/*
 * Stores the window's place as JSON and reads it back with every number checked against a range,
 * so a damaged file cannot put the window at an absurd place. Load returns a placement only if all
 * four numbers pass. Save replaces the old file as its last step, after the new text has been
 * written in full.
 */
#include "engine/platform/WindowPlacement.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/SmallFile.h"
#include "engine/platform/DataFolder.h"

namespace Engine {

namespace {

// Larger than any display; a value outside comes from a damaged file.
constexpr int kMaxCoordinate = 1 << 15;
constexpr int kMaxSize = 1 << 14;
// A placement is a handful of numbers.
constexpr size_t kMaxFileBytes = 4096;

// Leaves out untouched unless the key holds an integer within low and high, both inclusive.
bool ReadInt(const nlohmann::json& root, const char* key, int low, int high, int& out) {
    const auto it = root.find(key);
    if (it == root.end() || !it->is_number_integer()) return false;
    const auto value = it->get<long long>();
    // The range is tested before narrowing: 4294967396 cast to a 32-bit int first would pass as
    // 100.
    if (value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::filesystem::path WindowPlacement::DefaultFile() { return DataFolder::Path() / "window.json"; }

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file) {
    std::string problem;
    const std::optional<std::string> text = SmallFile::Read(file, problem, kMaxFileBytes);
    if (!text) return std::nullopt;
    // Text that does not parse becomes a JSON null, which fails the object test and is reported as
    // damaged. The coordinates may be negative, as on a display left of the main one, but the
    // sizes start at 1.
    const nlohmann::json root = BoundedJson::Parse<nlohmann::json>(*text, problem).value_or(nlohmann::json());
    WindowPlacement p;
    const bool read = root.is_object() && ReadInt(root, "x", -kMaxCoordinate, kMaxCoordinate, p.x) &&
                      ReadInt(root, "y", -kMaxCoordinate, kMaxCoordinate, p.y) &&
                      ReadInt(root, "width", 1, kMaxSize, p.width) && ReadInt(root, "height", 1, kMaxSize, p.height);
    if (!read) {
        Log::Error("window placement " + file.string() + " is damaged; the window opens at its default place");
        return std::nullopt;
    }
    p.fullscreen = root.value("fullscreen", false);
    return p;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
    const nlohmann::ordered_json root{{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    std::filesystem::path temporary = file;
    // The temporary file sits beside the target, so the rename stays within one folder.
    temporary += ".tmp";
    std::error_code ec;
    // An error here is not tested, because a missing folder makes the write below fail and be
    // reported.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << root.dump() << '\n';
        // Flushing brings out write errors still hidden in the buffer, such as a full disk, while
        // the old file is untouched.
        if (!out.flush()) {
            Log::Error("cannot write the window placement " + temporary.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Log::Error("cannot write the window placement " + file.string() + ": " + ec.message());
        // This reuses ec, so the message above must be built first.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace Engine
