/*
 * Polls the network in fixed steps while shown, then closes and signals that play can go on.
 */
#include "game/ui/NoConnectionPopup.h"

#include "engine/core/World.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/core/Utils.h"

namespace Halvex::Plink {

namespace {
// Fifty float steps of 0.02 s may sum a hair below 1 s.
constexpr float kStepTolerance = 1e-4f;
}  // namespace

void NoConnectionPopup::OnOpen() {
    OnOpenImmediately();
    timeCounterFloat = 0.0f;
    timeCounterInt = 0;
    isShowing = true;
}

void NoConnectionPopup::FixedUpdate() {
    if (!isShowing) return;
    timeCounterFloat += Engine::World::Current().time().fixedDeltaTime;
    // The nth check falls due at n seconds: with one check done, the next waits for 2 s. A failed
    // check counts too.
    if (timeCounterFloat + kStepTolerance < static_cast<float>(timeCounterInt) + kCheckSeconds) return;
    ++timeCounterInt;
    if (!Utils::HasInternetConnection()) return;
    isShowing = false;
    OnClose();
    // Sent after the close, so listeners find the popup already hidden.
    Signals::Get<ContinuePlayingWhenHasConnectionEvent>().Dispatch();
}

}  // namespace Halvex::Plink
