/*
 * Makes one settings row show its state through an overlay and a background picture.
 */
#include "game/ui/PopupItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"

namespace Halvex::Plink {

void PopupItem::Refresh(bool enable) {
    // Set before the image check, so a row without a background still shows its state.
    if (disableObj) disableObj->SetActive(!enable);
    Engine::Image* image = imgBg.Get();
    if (!image) return;
    if (auto sprite = Engine::SpriteLibrary::Get().Find(enable ? spriteEnable : spriteDisable)) image->sprite = sprite;
}

}  // namespace Halvex::Plink
