/*
 * Anchors a panel to the screen's safe area when the component wakes or Refresh is called. Only
 * the anchors change, so the panel's own size delta and anchored position still apply on top.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPaths.h"

namespace Engine {

void SafeArea::Refresh() {
    RectTransform* panel = Panel.Get();
    if (!panel) panel = &RectTransform::Of(gameObject());
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    if (w <= 0.0f || h <= 0.0f) return;  // no screen yet: leave the authored anchors
    const Rect area = Screen::safeArea();
    auto fraction = [](float v, float of) { return std::clamp(v / of, 0.0f, 1.0f); };
    // On a screen 2000 high with a safe area from 100 to 1900, the vertical anchors become 0.05
    // and 0.95.
    panel->anchorMin = {fraction(area.xMin(), w), fraction(area.yMin(), h)};
    panel->anchorMax = {fraction(area.xMax(), w), fraction(area.yMax(), h)};
    panel->SyncChain();
}

void SafeArea::Awake() {
    // Must precede Refresh, which reads Panel.
    UiPaths::Rebind(Panel, panelPath_, transform());
    Refresh();
}

std::unique_ptr<Component> SafeArea::Clone() const {
    auto copy = std::make_unique<SafeArea>(*this);
    // The path is taken from this object; the clone's Awake resolves it from its own transform.
    copy->panelPath_ = UiPaths::PathOf(transform(), Panel);
    return copy;
}

}  // namespace Engine
