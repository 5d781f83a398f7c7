#pragma once

#include <functional>

namespace Halvex::Plink {

// What the levels list asks of the lobby (Menu). Whoever builds the game
// scene binds them; an unbound link does nothing.
struct UILevelsPopupLinks {
    std::function<void(int lvId)> onLevelListSelectLevelClicked;
    std::function<void()> onBackInLevelListPopup;
    std::function<void()> backToMainFromOtherPopup;

    void OnLevelListSelectLevelClicked(int lvId) const {
        if (onLevelListSelectLevelClicked) onLevelListSelectLevelClicked(lvId);
    }
    void OnBackInLevelListPopup() const {
        if (onBackInLevelListPopup) onBackInLevelListPopup();
    }
    void BackToMainFromOtherPopup() const {
        if (backToMainFromOtherPopup) backToMainFromOtherPopup();
    }
};

}  // namespace Halvex::Plink
