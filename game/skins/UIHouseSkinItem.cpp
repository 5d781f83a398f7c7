/*
 * Fills a house skin's card and handles its two buttons. The id and type must be in GameData
 * before the use callback runs, while a claim is passed directly to SkinController.
 */
#include "game/skins/UIHouseSkinItem.h"

#include "game/data/GameData.h"
#include "game/skins/HouseSkinSO.h"
#include "game/skins/SkinController.h"

namespace Halvex::Plink {

void UIHouseSkinItem::UpdateDisplay(int id, const HouseSkinSO& skin) {
    InitData(id, skin);
    InitThumbnail(skin.UseCoin(), skin.Thumbnail);
    RefreshDisplay();
}

void UIHouseSkinItem::OnUseButtonClicked() {
    if (!isCollected || isActived) return;
    GameData::SkinIdToProcess = skinId;
    GameData::SkinTypeToActive = SkinType::House;
    if (onActiveNewSkinClicked) onActiveNewSkinClicked();
}

void UIHouseSkinItem::OnClaimButtonClicked() {
    // An owned skin is not claimed a second time.
    if (isCollected) return;
    if (SkinController* skins = SkinController::instance.Get()) skins->OnClaimNewSkin(SkinType::House, skinId);
}

}  // namespace Halvex::Plink
