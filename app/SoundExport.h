#pragma once

#include <string>

namespace App {

// `--export-sounds DIR`: every clip of the game as DIR/<name>.wav, so a
// person can listen to them; prints each one's length and peak.
class SoundExport final {
public:
    SoundExport() = delete;

    // False with `error` set when the folder or a file cannot be written.
    static bool Write(const std::string& folder, std::string& error);
};

}  // namespace App
