/*
 * Combines the canvas groups along a path from the root down into one state.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

CanvasGroupState CanvasGroup::Apply(CanvasGroupState state) const {
    // Starting again from the defaults drops all that the groups above contributed.
    if (ignoreParentGroups) state = {};
    state.alpha *= std::clamp(alpha, 0.0f, 1.0f);
    state.interactable = state.interactable && interactable;
    state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts;
    return state;
}

CanvasGroupState CanvasGroup::StateAt(const Transform* from) {
    // Collected bottom-up, applied top-down, so ignoreParentGroups cuts off what lies above it.
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = from; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            groups.push_back(g);
            // The loop still finishes this object, so its other groups are collected before the
            // climb ends.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    CanvasGroupState state;
    // Groups of alpha 0.5 and, below it, 0.4 give 0.2; if the lower one ignores its parents, the
    // result is 0.4.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Apply(state);
    return state;
}

}  // namespace Engine
