#include "game/flow/Menu.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Trace.h"

namespace Halvex::Plink {

void Menu::Awake() { instance = this; }

void Menu::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void Menu::ShowImageOverlayUIGameplay(bool show) {
    if (imageOverlayShown == show) return;  // the level asks on every release
    imageOverlayShown = show;
    Engine::Trace::Record(Engine::Trace::kState, {{"menu", "overlay"}, {"shown", show}});
}

void Menu::OnLockUI(bool locked) {
    uiLocked = locked;
    Engine::Trace::Record(Engine::Trace::kState, {{"menu", "lockUI"}, {"locked", locked}});
}

}  // namespace Halvex::Plink
