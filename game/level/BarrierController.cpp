/*
 * Keeps an obstacle and its switch picture in step with one flag: Start sets the closed state, the
 * first trigger call opens it, and only another Start closes it again.
 */
#include "game/level/BarrierController.h"


#include "engine/platform/Trace.h"
#include "engine/render/SpriteRenderer.h"

namespace Halvex::Plink {

void BarrierController::Start() {
    isOpen = false;
    if (barrierObstacleGO) barrierObstacleGO->SetActive(true);
    ShowButton(spriteButtonOn);
}

void BarrierController::CallActionOnTrigger() {
    if (isOpen) return;
    // Set before the obstacle is deactivated, so a call arriving during SetActive would already
    // return above.
    isOpen = true;
    if (barrierObstacleGO) barrierObstacleGO->SetActive(false);
    ShowButton(spriteButtonOff);
    Engine::Trace::Record(Engine::Trace::kState, {{"barrier", gameObject().name()}, {"open", true}});
}

void BarrierController::ShowButton(const std::shared_ptr<const Engine::Sprite>& sprite) {
    // A switch drawn without a second picture keeps the one it has.
    if (spriteRenderBarrierButton && sprite) spriteRenderBarrierButton->sprite = sprite;
}

}  // namespace Halvex::Plink
