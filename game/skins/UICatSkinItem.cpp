/*
 * Fills a cat skin's card and handles its two buttons. Use stores the id and type in GameData
 * before calling the callback, so a listener finds them there; Claim goes straight to
 * SkinController.
 */
#include "game/skins/UICatSkinItem.h"

#include "game/data/GameData.h"
#include "game/skins/CatSkinSO.h"
#include "game/skins/SkinController.h"

namespace Halvex::Plink {

void UICatSkinItem::UpdateDisplay(int id, const CatSkinSO& skin) {
    InitData(id, skin);
    InitThumbnail(skin.UseCoin(), skin.Thumbnail);
    RefreshDisplay();
}

void UICatSkinItem::OnUseButtonClicked() {
    // A skin must be owned and not already worn.
    if (!isCollected || isActived) return;
    GameData::SkinIdToProcess = skinId;
    GameData::SkinTypeToActive = SkinType::Cat;
    if (onActiveNewSkinClicked) onActiveNewSkinClicked();
}

void UICatSkinItem::OnClaimButtonClicked() {
    if (isCollected) return;
    if (SkinController* skins = SkinController::instance.Get()) skins->OnClaimNewSkin(SkinType::Cat, skinId);
}

}  // namespace Halvex::Plink
