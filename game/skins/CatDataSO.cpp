/*
 * Looks after one list of skins, where colour and name together pick an entry. The active flags
 * are written through GameData, and the unlock searches are left to SkinUnlocks.
 */
#include "game/skins/CatDataSO.h"

#include "game/skins/SkinUnlocks.h"

namespace Halvex::Plink {

void CatDataSO::Init() {
    for (CatSkinSO& skin : ListCatSkin) skin.Init();
}

void CatDataSO::SetActive(CatType catType, std::string_view oldNameSkin, std::string_view newNameSkin) {
    for (const CatSkinSO& skin : ListCatSkin) {
        if (skin.catType != catType) continue;
        // An empty old name means no skin is leaving, so nothing is cleared.
        if (!oldNameSkin.empty() && skin.SkinName == oldNameSkin) {
            GameData::SetSkinActived(skin.KeyPrefix, skin.SkinName, false, false);
        } else if (skin.SkinName == newNameSkin) {
            GameData::SetSkinActived(skin.KeyPrefix, skin.SkinName, true, false);
        }
    }
}

void CatDataSO::KeepOnlyActive(CatType catType, std::string_view activeName) {
    for (const CatSkinSO& skin : ListCatSkin) {
        if (skin.catType != catType) continue;
        const bool active = skin.SkinName == activeName;
        // Writes only flags that differ, so a load with consistent data writes nothing. A name
        // that matches no skin leaves the colour without an active one.
        if (skin.IsActived() != active) GameData::SetSkinActived(skin.KeyPrefix, skin.SkinName, active, false);
    }
}

// The pointer leads into the list and is good only until the list is resized.
const CatSkinSO* CatDataSO::GetSkinByName(CatType catType, std::string_view skinName) const {
    for (const CatSkinSO& skin : ListCatSkin) {
        if (skin.catType == catType && skin.SkinName == skinName) return &skin;
    }
    return nullptr;
}

CatSkinSO* CatDataSO::At(int skinId) {
    // Checked while still signed: -1 cast to size_t would become a huge index.
    if (skinId < 0 || skinId >= static_cast<int>(ListCatSkin.size())) return nullptr;
    return &ListCatSkin[static_cast<size_t>(skinId)];
}

int CatDataSO::FindLastUnlock() const { return SkinUnlocks::FindLastUnlock(ListCatSkin); }

int CatDataSO::FindNextUnlock(int maxLevelId) const { return SkinUnlocks::FindNextUnlock(ListCatSkin, maxLevelId); }

}  // namespace Halvex::Plink
