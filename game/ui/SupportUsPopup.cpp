/*
 * Opens without the animated path, and its back button asks for the levels list before closing
 * this popup.
 */
#include "game/ui/SupportUsPopup.h"

namespace Halvex::Plink {

void SupportUsPopup::OnOpen() { OnOpenImmediately(); }

void SupportUsPopup::OnOkBtnClicked() {}

void SupportUsPopup::OnBackBtnClicked() {
    menu.OnShowLevelListPopup();
    OnClose();
}

}  // namespace Halvex::Plink
