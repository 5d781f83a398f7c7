#pragma once

#include <memory>

#include "game/ui/Popup.h"
#include "game/ui/SupportUsPopupLinks.h"

namespace Halvex::Plink {

// "Support us": opened by a button bound in the editor; its back button
// goes on to the levels list.
class SupportUsPopup final : public Popup {
public:
    SupportUsPopupLinks menu;

    void OnOpen() override;
    void OnOkBtnClicked();
    void OnBackBtnClicked();

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<SupportUsPopup>(); }
};

}  // namespace Halvex::Plink
