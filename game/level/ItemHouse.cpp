#include "game/level/ItemHouse.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Halvex::Plink {

void ItemHouse::Init() {
    currentStatus = HouseStatus::Empty;
    // The picture of the house skin for this colour; until the skin catalogue
    // provides one, the picture the level gave the house stays.
    if (!spriteHouse) spriteHouse = gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

}  // namespace Halvex::Plink
