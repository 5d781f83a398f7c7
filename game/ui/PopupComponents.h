#pragma once

namespace Halvex::Plink {

// Registers the popups and widgets templates may name: Popup, PopupItem,
// SettingPopup, ComingSoonPopup, NoConnectionPopup, SupportUsPopup,
// NoAdsPopup, RatingPopup and BaseButton. Safe to call more
// than once. The safe-area fitter is the UI toolkit's SafeArea.
void RegisterPopupComponents();

}  // namespace Halvex::Plink
