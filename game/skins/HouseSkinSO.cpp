/*
 * Picks a house picture by colour index, checking the range first because a skin may hold no
 * pictures.
 */
#include "game/skins/HouseSkinSO.h"

namespace Halvex::Plink {

std::shared_ptr<const Engine::Sprite> HouseSkinSO::GetSpriteHouseByType(int intTypeHouse) const {
    if (intTypeHouse < 0 || intTypeHouse >= static_cast<int>(spriteHouses.size())) return nullptr;
    return spriteHouses[static_cast<size_t>(intTypeHouse)];
}

}  // namespace Halvex::Plink
