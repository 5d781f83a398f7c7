#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Halvex::Plink {

// A popup of the game scene until the real one lands: open exactly while its
// object is active, with nothing on it. Each open and close is written to the
// trace as a "popup" entry ({"name": "NoAdsPopup", "state": "open"}).
// `autoCloseSeconds` makes a timed notice of it; `watchConnection` makes it
// wait for the network as the no-connection popup does.
class StandInPopup final : public Engine::Component {
public:
    std::string popupName = "Popup";
    float autoCloseSeconds = 0.0f;  // > 0: closes itself this long after it opens
    // Checks the network once a second while open; when it is back, closes
    // and raises ContinuePlayingWhenHasConnectionEvent.
    bool watchConnection = false;
    std::function<void()> onClosed;  // after every close

    int openCount = 0;  // opens so far

    void OnOpen();
    void OnClose();
    bool IsOpening() const;

    void FixedUpdate() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<StandInPopup>(); }

private:
    void Note(bool open) const;

    double timeCounterFloat = 0.0;  // seconds open, counted in fixed steps
    int timeCounterInt = 0;         // whole seconds checked so far
};

}  // namespace Halvex::Plink
