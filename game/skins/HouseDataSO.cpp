/*
 * Stamps house skins with their key prefix, moves the worn flag between them and finds them by
 * name or id, each time over the one list. Init has to run before any flag is written, because the
 * store is addressed by KeyPrefix together with SkinName.
 */
#include "game/skins/HouseDataSO.h"

#include "game/skins/SkinUnlocks.h"

namespace Halvex::Plink {

void HouseDataSO::Init() {
    for (HouseSkinSO& skin : ListHouseSkin) skin.KeyPrefix = std::string(HouseSkinSO::kKeyPrefix);
}

void HouseDataSO::SetActive(std::string_view oldNameSkin, std::string_view newNameSkin) {
    for (const HouseSkinSO& skin : ListHouseSkin) {
        // The old name is tested first, so passing one name as both old and new would only switch
        // that skin off.
        if (!oldNameSkin.empty() && skin.SkinName == oldNameSkin) {
            GameData::SetSkinActived(skin.KeyPrefix, skin.SkinName, false, false);
        } else if (skin.SkinName == newNameSkin) {
            GameData::SetSkinActived(skin.KeyPrefix, skin.SkinName, true, false);
        }
    }
}

void HouseDataSO::KeepOnlyActive(std::string_view activeName) {
    for (const HouseSkinSO& skin : ListHouseSkin) {
        const bool active = skin.SkinName == activeName;
        // Writes only where the stored flag differs, so a store that already agrees is left
        // untouched.
        if (skin.IsActived() != active) GameData::SetSkinActived(skin.KeyPrefix, skin.SkinName, active, false);
    }
}

const HouseSkinSO* HouseDataSO::GetSkinByName(std::string_view skinName) const {
    for (const HouseSkinSO& skin : ListHouseSkin) {
        if (skin.SkinName == skinName) return &skin;
    }
    return nullptr;
}

HouseSkinSO* HouseDataSO::At(int skinId) {
    if (skinId < 0 || skinId >= static_cast<int>(ListHouseSkin.size())) return nullptr;
    return &ListHouseSkin[static_cast<size_t>(skinId)];
}

int HouseDataSO::FindLastUnlock() const { return SkinUnlocks::FindLastUnlock(ListHouseSkin); }

int HouseDataSO::FindNextUnlock(int maxLevelId) const { return SkinUnlocks::FindNextUnlock(ListHouseSkin, maxLevelId); }

}  // namespace Halvex::Plink
