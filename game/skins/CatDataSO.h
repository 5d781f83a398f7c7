#pragma once

#include <string_view>
#include <vector>

#include "game/skins/CatSkinSO.h"

namespace Halvex::Plink {

// Every cat skin of every colour; a skin's position is its skin id, and the
// first one is the default skin, never an unlock to reach.
class CatDataSO final {
public:
    std::vector<CatSkinSO> ListCatSkin;

    void Init();
    // Clears the leaving skin's flag and sets the entering one's, without a
    // flush: the caller flushes once with the slot key.
    void SetActive(CatType catType, std::string_view oldNameSkin, std::string_view newNameSkin);
    // At load: only `activeName` of that colour stays active.
    void KeepOnlyActive(CatType catType, std::string_view activeName);
    const CatSkinSO* GetSkinByName(CatType catType, std::string_view skinName) const;
    CatSkinSO* At(int skinId);
    int FindLastUnlock() const;
    int FindNextUnlock(int maxLevelId) const;
};

}  // namespace Halvex::Plink
