/*
 * Opens and closes without animation, remembering in wrapToFirstLevel whether the close should
 * load the first level.
 */
#include "game/ui/ComingSoonPopup.h"

#include "engine/ui/Canvas.h"

namespace Halvex::Plink {

void ComingSoonPopup::OnOpen() {
    wrapToFirstLevel = true;
    OnOpenImmediately();
    if (auto* canvas = gameObject().GetComponent<Engine::Canvas>()) canvas->sortingOrder = kSortingOrder;
}

void ComingSoonPopup::OnOpenNotice() {
    OnOpen();
    // Must follow OnOpen, which sets the flag to true.
    wrapToFirstLevel = false;
}

void ComingSoonPopup::OnClose() {
    OnCloseImmediately();
    if (wrapToFirstLevel) menu.LoadTheFirstLevel();
}

}  // namespace Halvex::Plink
