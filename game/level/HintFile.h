#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/level/HintLevel.h"

namespace Halvex::Plink {

// Writes one level's hint into a hint file as an edit of its text: the first
// entry with the level's name is replaced (a level without one is added at
// the end) and every other byte of the file stays as it was, so entries that
// others wrote by hand keep their form. The new entry is laid out like the
// file: as hand-edited content (JsonText) where the file is indented with
// spaces, compact when it is on one line; points are rounded to hundredths of
// a world unit.
class HintFile final {
public:
    HintFile() = delete;

    // The text of the hint file `text` with `level` put in. Empty or blank
    // text gives a new file. None, with the reason in `error`, when `text` is
    // not a hint file (not JSON, not an object, "ListHints" not an array).
    static std::optional<std::string> WithLevel(std::string_view text, const HintLevel& level,
                                                std::string* error = nullptr);
    // Reads `file` (a missing file is a new one), puts `level` in and writes
    // it back through a temporary file, so a failed write leaves the old one.
    // False, with the reason in `error`, when the file is not a hint file,
    // lies in an installed or read-only content folder, or cannot be written;
    // the file is then left as it was.
    static bool SaveLevel(const std::filesystem::path& file, const HintLevel& level, std::string* error = nullptr);

    // The stored value of a coordinate: hundredths, and no negative zero.
    static float Rounded(float value);
};

}  // namespace Halvex::Plink
