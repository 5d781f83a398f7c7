#include "game/level/ItemHouse.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Halvex::Plink {

void ItemHouse::Init() {
    currentStatus = HouseStatus::Empty;
    // The house shows the picture its level gives it: the one the template
    // names, else the sprite below it.
    if (!spriteHouse) spriteHouse = gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
}

}  // namespace Halvex::Plink
