#pragma once

namespace Halvex::Plink {

// Registers the hint system's component types (HintController, HintIconPlus)
// with their editor fields, so a scene template can hold the hint controller
// and bind its hands, paw template and the hint button's animator. Safe to
// call again.
void RegisterHintComponents();

}  // namespace Halvex::Plink
