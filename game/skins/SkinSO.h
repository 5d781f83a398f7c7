#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace Halvex::Plink {

// One skin of the catalogue. Its flags live in the save store under
// KeyPrefix + SkinName + "IsCollected" / "IsActived".
class SkinSO {
public:
    virtual ~SkinSO() = default;

    bool isPreUnlocked = false;
    bool useCoin = false;  // only the coin shop's draw gives it
    int Id = 0;            // written while candidates are gathered
    std::string KeyPrefix;
    std::string SkinName;
    int levelUnlock = 0;  // level number (1-based) that makes a level-track skin claimable
    std::shared_ptr<const Engine::Sprite> Thumbnail;

    bool UseCoin() const { return useCoin; }
    bool IsCollected() const;
    void SetCollected(bool value) const;  // flushes
    bool IsActived() const;
    void SetActived(bool value) const;  // flushes
    // A level-track skin the player passed but neither owns nor wears.
    bool CanSuggest() const;
};

}  // namespace Halvex::Plink
