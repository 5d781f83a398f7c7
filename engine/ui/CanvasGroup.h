#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Engine {

class Transform;

// What the canvas groups above an object make of it: alpha multiplies down
// the tree, the two flags are and-ed.
struct CanvasGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Fades, locks or lets taps through a whole subtree of the UI.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;           // multiplies the alpha of every graphic below, [0, 1]
    bool interactable = true;     // false: buttons below neither click nor show as enabled
    bool blocksRaycasts = true;   // false: graphics below are not hit, taps go to what lies under them
    bool ignoreParentGroups = false;  // groups above this one do not count

    // `state` with this group applied.
    CanvasGroupState Apply(CanvasGroupState state) const;
    // The combined state of the enabled groups on `from` and its ancestors.
    static CanvasGroupState StateAt(const Transform* from);

    std::unique_ptr<Component> Clone() const override { return CloneAs<CanvasGroup>(); }
};

}  // namespace Engine
