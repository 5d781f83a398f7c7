#include "game/level/CoinController.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Trace.h"

namespace Halvex::Plink {

void CoinController::GameOn(bool levelHasWon) {
    isCollect = levelHasWon;
    gameObject().SetActive(!levelHasWon);
}

void CoinController::CollectCoint() {
    if (isCollect) return;
    isCollect = true;
    Engine::Trace::Record(Engine::Trace::kState, {{"coin", gameObject().name()}, {"collected", true}});
    gameObject().SetActive(false);
}

}  // namespace Halvex::Plink
