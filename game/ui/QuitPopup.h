#pragma once

#include <memory>

#include "game/ui/Popup.h"
#include "game/ui/QuitPopupLinks.h"

namespace Halvex::Plink {

// "Quit the game?", asked when the back key is pressed in the lobby: yes
// ends the program after saving, no (or the back key again) stays.
class QuitPopup final : public Popup {
public:
    QuitPopupLinks program;

    void OnYesClicked();
    void OnNoClicked();

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<QuitPopup>(); }
};

}  // namespace Halvex::Plink
