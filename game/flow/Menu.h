#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Halvex::Plink {

// The lobby and game screen. This first version covers what level play asks
// of it: the gameplay overlay and the input blocker over the screen's
// buttons, kept as flags and written to the trace as "state" entries.
class Menu final : public Engine::Component {
public:
    inline static Engine::Weak<Menu> instance;

    bool imageOverlayShown = false;
    bool uiLocked = false;

    void Awake() override;
    void OnDestroy() override;

    void ShowImageOverlayUIGameplay(bool show);
    void OnLockUI(bool locked);
};

}  // namespace Halvex::Plink
