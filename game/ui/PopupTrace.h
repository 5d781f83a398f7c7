#pragma once

#include <string_view>

namespace Halvex::Plink {

// The run's "popup" trace entries: {"name": ..., "state": "open" | "closed"},
// so scripts and tests can wait for a popup by name.
class PopupTrace final {
public:
    PopupTrace() = delete;

    static void Record(std::string_view name, bool open);
};

}  // namespace Halvex::Plink
