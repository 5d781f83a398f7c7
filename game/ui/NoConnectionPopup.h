#pragma once

#include <memory>

#include "game/ui/Popup.h"

namespace Halvex::Plink {

// Holds a won level's results back until the network returns: checked
// once a second (counted in fixed steps) while shown. It has no button and
// no time-out; when the network is back it closes and dispatches
// ContinuePlayingWhenHasConnectionEvent, on which the win completes.
class NoConnectionPopup final : public Popup {
public:
    static constexpr float kCheckSeconds = 1.0f;

    float timeCounterFloat = 0.0f;  // seconds shown
    int timeCounterInt = 0;         // whole seconds checked so far
    bool isShowing = false;

    void OnOpen() override;
    void FixedUpdate() override;

    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<NoConnectionPopup>(); }
};

}  // namespace Halvex::Plink
