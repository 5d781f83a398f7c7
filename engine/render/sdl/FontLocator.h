#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Finds the system's DejaVu Sans at run time (the font is never shipped with
// the game): first the Debian folder, then the usual font folders, searched
// recursively.
class FontLocator final {
public:
    static constexpr const char* kRegular = "DejaVuSans.ttf";
    static constexpr const char* kBold = "DejaVuSans-Bold.ttf";

    static std::optional<std::string> Find(bool bold);
    // The first file called `fileName` under `folders`, in order.
    static std::optional<std::string> FindIn(const std::vector<std::string>& folders, const std::string& fileName);
    static std::vector<std::string> SearchFolders();
};

}  // namespace Engine
