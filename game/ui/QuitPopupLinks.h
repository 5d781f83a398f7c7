#pragma once

#include <functional>

namespace Halvex::Plink {

// What the quit question asks of the program. Whoever builds the screen
// binds it; an unbound link does nothing.
struct QuitPopupLinks {
    std::function<void()> quit;  // saves and ends the program

    void Quit() const {
        if (quit) quit();
    }
};

}  // namespace Halvex::Plink
