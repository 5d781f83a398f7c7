#include "game/level/ItemHouse.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Halvex::Plink {

void ItemHouse::Init(std::shared_ptr<const Engine::Sprite> skinPicture) {
    currentStatus = HouseStatus::Empty;
    // The house shows the picture its level gives it (the one the template
    // names, else the sprite below it) unless its skin brings one.
    if (!spriteHouse) spriteHouse = gameObject().GetComponentInChildren<Engine::SpriteRenderer>(true);
    Engine::SpriteRenderer* renderer = spriteHouse.Get();
    if (!renderer) return;
    if (!hasAuthoredSprite) {
        authoredSprite = renderer->sprite;
        hasAuthoredSprite = true;
    }
    renderer->sprite = skinPicture ? std::move(skinPicture) : authoredSprite;
}

}  // namespace Halvex::Plink
