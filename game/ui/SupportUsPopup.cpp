#include "game/ui/SupportUsPopup.h"

#include "game/flow/Menu.h"

namespace Halvex::Plink {

void SupportUsPopup::OnOpen() { OnOpenImmediately(); }

void SupportUsPopup::OnOkBtnClicked() {}

void SupportUsPopup::OnBackBtnClicked() {
    if (Menu::instance) Menu::instance->OnShowLevelListPopup();
    OnClose();
}

}  // namespace Halvex::Plink
