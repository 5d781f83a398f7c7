/*
 * Derives the gate's state from the time spent moving, not from a toggle, so it depends only on
 * the clock. `Show` applies and traces changes alone.
 */
#include "game/level/TimedGateController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Trace.h"
#include "game/level/LevelController.h"

namespace Halvex::Plink {

bool TimedGateController::OpenAt(double seconds) const {
    const double closed = std::max(0.0f, closedSeconds), open = std::max(0.0f, openSeconds);
    if (!(closed + open > 0.0)) return startsOpen;  // no rhythm (or none that is a number): it stays
    const double t = std::fmod(std::max(0.0, seconds), closed + open);
    // With 1 s closed, 2 s open and a closed start, 3.5 s wraps to 0.5 and is closed, while 4 s
    // wraps to 1 and is open.
    return startsOpen ? t < open : t >= closed;
}

void TimedGateController::Start() {
    levelController = LevelController::Current(gameObject());
    runSeconds = 0.0;
    isOpen = !startsOpen;  // so the first Show draws the starting state
    Show(startsOpen);
}

void TimedGateController::FixedUpdate() {
    // Outside `Moving` the clock stands still and the gate keeps its state.
    if (!levelController || levelController->CurrentState() != LevelState::Moving) return;
    runSeconds += Engine::World::Current().time().fixedDeltaTime;
    Show(OpenAt(runSeconds));
}

void TimedGateController::Show(bool open) {
    if (open == isOpen) return;
    isOpen = open;
    if (gateGO) gateGO->SetActive(!open);
    Engine::Trace::Record(Engine::Trace::kState, {{"gate", gameObject().name()}, {"open", open}});
}

}  // namespace Halvex::Plink
