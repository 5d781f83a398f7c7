#pragma once

#include <functional>

namespace Halvex::Plink {

// What the coming-soon popup asks of the lobby. Whoever builds the screen
// binds it; an unbound link does nothing.
struct ComingSoonPopupLinks {
    std::function<void()> loadTheFirstLevel;  // after the last level the game goes round to level 1

    void LoadTheFirstLevel() const {
        if (loadTheFirstLevel) loadTheFirstLevel();
    }
};

}  // namespace Halvex::Plink
