#include "game/flow/StandInPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"
#include "game/core/TaskUtil.h"
#include "game/core/Utils.h"
#include "game/ui/PopupTrace.h"

namespace Halvex::Plink {

void StandInPopup::Note(bool open) const { PopupTrace::Record(popupName, open); }

bool StandInPopup::IsOpening() const { return gameObject().activeInHierarchy(); }

void StandInPopup::OnOpen() {
    // Opening again restarts its timers: disabling stops the pending close.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    ++openCount;
    timeCounterFloat = 0.0;
    timeCounterInt = 0;
    Note(true);
    if (autoCloseSeconds > 0.0f) TaskUtil::Schedule(this, [this] { OnClose(); }, autoCloseSeconds);
}

void StandInPopup::OnClose() {
    if (!gameObject().activeSelf()) return;
    gameObject().SetActive(false);
    Note(false);
    if (onClosed) onClosed();
}

void StandInPopup::FixedUpdate() {
    if (!watchConnection) return;
    timeCounterFloat += Engine::World::Current().time().fixedDeltaTime;
    // Once a second; the small margin keeps float steps from slipping a step.
    if (timeCounterFloat + 1e-6 < timeCounterInt + 1) return;
    ++timeCounterInt;
    if (!Utils::HasInternetConnection()) return;
    OnClose();
    Signals::Get<ContinuePlayingWhenHasConnectionEvent>().Dispatch();
}

}  // namespace Halvex::Plink
