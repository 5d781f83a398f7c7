/*
 * Answers the quit question.
 */
#include "game/ui/QuitPopup.h"

namespace Halvex::Plink {

void QuitPopup::OnYesClicked() {
    // A click arriving after the close must not quit.
    if (!IsOpening()) return;
    program.Quit();
}

void QuitPopup::OnNoClicked() { OnClose(); }

}  // namespace Halvex::Plink
