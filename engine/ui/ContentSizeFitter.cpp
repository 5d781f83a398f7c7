/*
 * Resizes a rectangle to its grid's preferred size, before the grid places its cells.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::SetLayout() {
    auto* grid = gameObject().GetComponent<GridLayoutGroup>();
    if (!grid) return;
    RectTransform& rect = RectTransform::Of(gameObject());
    Vec2 preferred = grid->PreferredSize();
    // Starting from the current size leaves an unconstrained axis as it was.
    Vec2 size = rect.size();
    if (horizontalFit == FitMode::PreferredSize) size.x = preferred.x;
    if (verticalFit == FitMode::PreferredSize) size.y = preferred.y;
    rect.SetSize(size);
}

}  // namespace Engine
