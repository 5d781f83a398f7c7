#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/BusSubscriptions.h"

namespace Halvex::Plink {

class Menu;
class QuitPopup;
class UILevelsPopup;
class WinFailPopup;

// The back key (Esc on the desktop) as a phone's back button: the top popup
// goes the way its own close or back button takes it; in a level it is the
// in-game back button; in the lobby it asks whether to quit. It does only
// what a button on screen would, so it never skips a reward or a save, and it
// waits while the interface is locked, a screen change is under way or a
// full-screen ad covers the game.
class BackKey final : public Engine::Component {
public:
    // An open popup and what its back does (nothing: the popup holds the key).
    struct Step {
        Engine::Weak<Engine::GameObject> popup;
        std::function<void()> back;
    };

    Engine::Weak<Menu> menu;
    Engine::Weak<QuitPopup> quitPopup;
    // Top first: the first open one takes the key.
    std::vector<Step> popups;

    // Put on the lobby's object with every popup the game has; results and
    // levels may be missing.
    static BackKey* AddTo(Menu& menu, WinFailPopup* results, UILevelsPopup* levels);

    void OnBack();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<BackKey>(); }

private:
    bool Waits() const;
    void OnFullscreenAdShown() { fullscreenAdUp = true; }
    void OnFullscreenAdHidden() { fullscreenAdUp = false; }

    BusSubscriptions bus;
    bool fullscreenAdUp = false;  // the ad covers the game and takes every input
};

}  // namespace Halvex::Plink
