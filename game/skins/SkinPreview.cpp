/*
 * Turns on one picture for the given skin, the house image or one of three cats, and turns off the
 * others it holds. The skin is looked up first, so a missing controller or id returns false with
 * the popup untouched.
 */
#include "game/skins/SkinPreview.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/skins/SkinController.h"
#include "game/ui/UISkeletonGraphic.h"

namespace Halvex::Plink {

bool SkinPreview::Show(SkinType type, int skinId) const {
    SkinController* skins = SkinController::instance.Get();
    if (!skins) return false;
    if (type == SkinType::House) {
        const HouseSkinSO* skin = skins->HouseSkinData().At(skinId);
        if (!skin) return false;
        for (const auto& cat : cats) {
            if (cat) cat->gameObject().SetActive(false);
        }
        if (Engine::Image* image = house.Get()) {
            image->sprite = skin->Thumbnail;
            image->preserveAspect = true;
            image->gameObject().SetActive(true);
        }
        return true;
    }
    const CatSkinSO* skin = skins->CatSkinData().At(skinId);
    if (!skin) return false;
    if (house) house->gameObject().SetActive(false);
    for (int i = 0; i < 3; ++i) {
        UISkeletonGraphic* cat = cats[i].Get();
        if (!cat) continue;
        // The cat's type is the index into cats: type 1 shows cats[1] and hides cats[0] and
        // cats[2]. A null entry is passed over and the call still returns true.
        const bool shown = i == static_cast<int>(skin->catType);
        cat->gameObject().SetActive(shown);
        if (!shown) continue;
        cat->Initialize(false);
        cat->Skeleton().SetSkin(skin->SkinName);
        cat->Skeleton().SetSlotsToSetupPose();
        cat->Apply();
        cat->AnimationState().SetAnimation(0, skin->animNameDemo, true);
    }
    return true;
}

}  // namespace Halvex::Plink
