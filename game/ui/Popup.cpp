/*
 * Opens and closes a popup by switching its object on and off, with an optional scale-in of the
 * content panel. Tracing hangs on OnEnable and OnDisable, so subclasses that override the open or
 * close need not trace.
 */
#include "game/ui/Popup.h"

#include "engine/tween/Tw.h"
#include "game/ui/PopupTrace.h"

namespace Halvex::Plink {

void Popup::OnOpen() {
    if (Engine::GameObject* panel = contentPanel.Get()) {
        // A reopen during the last open's scale starts it over rather than fighting it.
        Engine::Tw::KillTweensOf(panel);
        // Set before activation, so the panel does not appear at its old size first.
        panel->transform().SetLocalScale(startScaleValue);
        gameObject().SetActive(true);
        Engine::Tw::Scale(panel->transform(), 1.0f, kOpenSeconds);
        return;
    }
    gameObject().SetActive(true);
}

void Popup::OnOpenImmediately() {
    if (Engine::GameObject* panel = contentPanel.Get()) {
        // A running scale-in would otherwise overwrite the full size set next.
        Engine::Tw::KillTweensOf(panel);
        panel->transform().SetLocalScale(Engine::Vec3::One());
    }
    gameObject().SetActive(true);
}

void Popup::OnClose() { gameObject().SetActive(false); }

void Popup::OnCloseImmediately() { gameObject().SetActive(false); }

void Popup::OnSelectLevelInLevelPopup(int /*lvId*/) {}

// A popup under an inactive parent counts as closed.
bool Popup::IsOpening() const { return gameObject().activeInHierarchy(); }

void Popup::OnEnable() { PopupTrace::Record(gameObject().name(), true); }

void Popup::OnDisable() { PopupTrace::Record(gameObject().name(), false); }

}  // namespace Halvex::Plink
