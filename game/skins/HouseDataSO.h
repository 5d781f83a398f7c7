#pragma once

#include <string_view>
#include <vector>

#include "game/skins/HouseSkinSO.h"

namespace Halvex::Plink {

// Every house skin; a skin's position is its skin id, the first one the default.
class HouseDataSO final {
public:
    std::vector<HouseSkinSO> ListHouseSkin;

    void Init();
    void SetActive(std::string_view oldNameSkin, std::string_view newNameSkin);  // no flush
    void KeepOnlyActive(std::string_view activeName);
    const HouseSkinSO* GetSkinByName(std::string_view skinName) const;
    HouseSkinSO* At(int skinId);
    int FindLastUnlock() const;
    int FindNextUnlock(int maxLevelId) const;
};

}  // namespace Halvex::Plink
