#pragma once

#include <functional>

namespace Halvex::Plink {

// What the support-us popup asks of the lobby. Whoever builds the screen
// binds it; an unbound link does nothing.
struct SupportUsPopupLinks {
    std::function<void()> onShowLevelListPopup;

    void OnShowLevelListPopup() const {
        if (onShowLevelListPopup) onShowLevelListPopup();
    }
};

}  // namespace Halvex::Plink
