/*
 * Binds the names a template uses for three UI components, and for their fields, to the C++ types
 * and members behind them. One call makes the names known to the component registry, so it has to
 * run before a template that uses them is built, as HeaderScreen::Build does.
 */
#include "game/ui/GameUiComponents.h"

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UICoinAnimItem.h"
#include "game/ui/UICoinEffect.h"
#include "game/ui/UISkeletonGraphic.h"

namespace Halvex::Plink {

void RegisterGameUiComponents() {
    using Engine::Field;
    using Engine::SkeletonRenderer;
    // The quoted names are what templates spell. Renaming a member needs no template change as
    // long as its string stays the same.
    Engine::RegisterComponent<UICoinEffect>(
        "UICoinEffect", {Field("coinItems", &UICoinEffect::coinItems),
                         Field("imageCoinHeaderTrans", &UICoinEffect::imageCoinHeaderTrans),
                         Field("timeRotate", &UICoinEffect::timeRotate),
                         Field("timeJumpAvg", &UICoinEffect::timeJumpAvg)});
    Engine::RegisterComponent<UICoinAnimItem>(
        "UICoinAnimItem", {Field("rect", &UICoinAnimItem::rect), Field("skeleton", &UICoinAnimItem::skeleton),
                           Field("animRotate", &UICoinAnimItem::animRotate),
                           Field("animIdle", &UICoinAnimItem::animIdle)});
    // Apart from canvasUnitsPerUnit, these settings are named through the base types
    // SkeletonRenderer and Engine::Renderer.
    Engine::RegisterComponent<UISkeletonGraphic>(
        "UISkeletonGraphic",
        {Field("skeletonName", &SkeletonRenderer::skeletonName),
         Field("initialSkinName", &SkeletonRenderer::initialSkinName),
         Field("startingAnimation", &SkeletonRenderer::startingAnimation),
         Field("startingLoop", &SkeletonRenderer::startingLoop), Field("timeScale", &SkeletonRenderer::timeScale),
         Field("unscaledTime", &SkeletonRenderer::unscaledTime),
         Field("sortingLayerName", &Engine::Renderer::sortingLayerName),
         Field("sortingOrder", &Engine::Renderer::sortingOrder),
         Field("canvasUnitsPerUnit", &UISkeletonGraphic::canvasUnitsPerUnit)});
}

}  // namespace Halvex::Plink
