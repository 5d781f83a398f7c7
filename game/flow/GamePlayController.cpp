#include "game/flow/GamePlayController.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Trace.h"

namespace Halvex::Plink {

void GamePlayController::Awake() { instance = this; }

void GamePlayController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void GamePlayController::CheckConnectionBeforeWin() {
    ++winHandOvers;
    Engine::Trace::Record(Engine::Trace::kState, {{"flow", "CheckConnectionBeforeWin"}});
}

void GamePlayController::OnLose() {
    ++loseHandOvers;
    Engine::Trace::Record(Engine::Trace::kState, {{"flow", "OnLose"}});
}

}  // namespace Halvex::Plink
