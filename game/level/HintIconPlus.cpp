/*
 * Ties a marker to a cat and a point in Init, and hands the two indices to the hint controller
 * when the marker is destroyed.
 */
#include "game/level/HintIconPlus.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/HintController.h"

namespace Halvex::Plink {

void HintIconPlus::Init(int item, int icon, Engine::Color color) {
    itemIndex = item;
    iconIndex = icon;
    if (!spriteRender || &spriteRender->gameObject() != &gameObject()) {
        spriteRender = gameObject().GetComponent<Engine::SpriteRenderer>();
    }
    if (spriteRender) spriteRender->color = color;
}

void HintIconPlus::OnDestroy() {
    HintController* controller = HintController::instance.Get();
    // The controller may already be gone when the marker goes, so both checks stand before the
    // call.
    if (controller && !controller->IsDestroyed()) controller->OnRemoveHintIcon(itemIndex, iconIndex);
}

}  // namespace Halvex::Plink
