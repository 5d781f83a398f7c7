#pragma once

#include <filesystem>
#include <string>

namespace App {

// The level sheet: every level as a small picture with its hint drawn, its
// number, its difficulty (the solver's tries) and its mechanics, in one PNG,
// so a designer sees the whole curve at a glance.
class LevelSheetWriter final {
public:
    LevelSheetWriter() = delete;

    // Plays and solves every level from the first to the first missing
    // template (this takes a while: each level is solved afresh). False,
    // with the reason in `error`, when there is no renderer or the file
    // cannot be written.
    static bool Write(const std::filesystem::path& file, std::string& error);
};

}  // namespace App
