/*
 * Registers the hint controller and its markers with the engine's component registry, pairing each
 * editor field's name with the member that holds it.
 */
#include "game/level/HintComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/level/HintController.h"
#include "game/level/HintIconPlus.h"

namespace Halvex::Plink {

void RegisterHintComponents() {
    using Engine::Field;
    // The quoted names are independent of the member names: renaming a member leaves the
    // registered name alone, while changing a string changes the name the field is registered
    // under.
    Engine::RegisterComponent<HintController>(
        "HintController",
        {Field("hintIconPlusGO", &HintController::hintIconPlusGO),
         Field("createHintPanelUI", &HintController::createHintPanelUI),
         Field("createHintParent", &HintController::createHintParent),
         Field("listButtons", &HintController::listButtons), Field("listHandAnim", &HintController::listHandAnim),
         Field("lineHintGO", &HintController::lineHintGO), Field("footHintGO", &HintController::footHintGO),
         Field("hintAnimator", &HintController::hintAnimator), Field("footSize", &HintController::footSize),
         Field("timeSuggestSleep", &HintController::timeSuggestSleep)});
    // NewMarker passes both indices to Init for each copy of the marker template.
    Engine::RegisterComponent<HintIconPlus>("HintIconPlus", {Field("spriteRender", &HintIconPlus::spriteRender),
                                                             Field("itemIndex", &HintIconPlus::itemIndex),
                                                             Field("iconIndex", &HintIconPlus::iconIndex)});
}

}  // namespace Halvex::Plink
