#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace App {

// The game's icon: the orange cat's head from the cat skeleton, drawn by the
// game's own renderer on a transparent background, so the icon always
// matches the cats players see.
class IconWriter final {
public:
    IconWriter() = delete;

    // The sizes desktops ask for, in pixels.
    static constexpr std::array<int, 6> kSizes{16, 32, 48, 64, 128, 256};

    // Writes `folder`/<n>x<n>/apps/whiskerby.png for every size, the layout of
    // an icon theme. Needs the content folder set. False, with the reason in
    // `error`, when the art is missing or a file cannot be written.
    static bool Write(const std::filesystem::path& folder, std::string& error);
};

}  // namespace App
