/*
 * Shows a button's state on its graphic and gates its clicks. SetPressed and LateUpdate both end
 * in ApplyTransition, which works out the look from the current state, so it has to give the same
 * result however often it runs. With ColorTint, a change to interactable or to a canvas group
 * therefore shows by the next LateUpdate without a notification.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPaths.h"

namespace Engine {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::StateAt(&transform()).interactable;
}

Graphic* Button::graphic() const {
    if (Graphic* chosen = targetGraphic.Get()) return chosen;
    return gameObject().GetComponent<Graphic>();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    ApplyTransition();
}

void Button::ApplyTransition() {
    Graphic* g = graphic();
    switch (transition) {
        case Transition::None:
            break;
        case Transition::ColorTint:
            if (g) g->SetStateTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
            break;
        case Transition::Scale: {
            Transform& target = g ? g->transform() : transform();
            // restScale_ holds a value just while the press scale is applied. Without that check
            // each LateUpdate would shrink the target again: 1, 0.95, 0.9025.
            if (pressed_ && !restScale_) {
                restScale_ = target.localScale();
                target.SetLocalScale({restScale_->x * pressedScale, restScale_->y * pressedScale, restScale_->z});
            } else if (!pressed_ && restScale_) {
                target.SetLocalScale(*restScale_);
                restScale_.reset();
            }
            break;
        }
    }
}

void Button::Awake() {
    UiPaths::Rebind(targetGraphic, targetPath_, transform());
    ApplyTransition();
}

void Button::OnDisable() {
    // Back to the plain look: a disabled button component leaves its graphic as drawn normally.
    pressed_ = false;
    ApplyTransition();
    if (transition == Transition::ColorTint) {
        // Overrides the disabled tint that ApplyTransition may just have set.
        if (Graphic* g = graphic()) g->SetStateTint(normalColor);
    }
}

void Button::LateUpdate() { ApplyTransition(); }

std::unique_ptr<Component> Button::Clone() const {
    auto copy = std::make_unique<Button>(*this);
    // Listeners added by code belong to the original's handlers, not to the copy.
    copy->onClick.RemoveAllListeners();
    copy->pressed_ = false;
    // A copied rest scale would make the copy's first unpressed Scale transition write the
    // original's scale onto its target.
    copy->restScale_.reset();
    copy->targetPath_ = UiPaths::PathOf(transform(), targetGraphic);
    return copy;
}

}  // namespace Engine
