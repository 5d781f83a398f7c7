/*
 * Passes a skin's owned and worn flags through to GameData by KeyPrefix and SkinName, keeping no
 * copy here.
 */
#include "game/skins/SkinSO.h"

#include "game/data/GameData.h"

namespace Halvex::Plink {

bool SkinSO::IsCollected() const { return GameData::IsSkinCollected(KeyPrefix, SkinName, isPreUnlocked); }

void SkinSO::SetCollected(bool value) const { GameData::SetSkinCollected(KeyPrefix, SkinName, value); }

bool SkinSO::IsActived() const { return GameData::IsSkinActived(KeyPrefix, SkinName); }

void SkinSO::SetActived(bool value) const { GameData::SetSkinActived(KeyPrefix, SkinName, value); }

// The level test is strict: levelUnlock 5 is suggested from a furthest level of 6, not 5.
bool SkinSO::CanSuggest() const {
    return !useCoin && levelUnlock < GameData::UserLevelMax() && !IsCollected() && !IsActived();
}

}  // namespace Halvex::Plink
