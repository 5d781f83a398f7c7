/*
 * Registers the flow's components with the engine, each under a text name and some with a list of
 * fields. The names are plain strings, so renaming a class does not change them.
 */
#include "game/flow/FlowComponents.h"

#include "engine/core/FieldCodec.h"
#include "game/ads/RewardedManager.h"
#include "game/flow/AppManager.h"
#include "game/flow/GameLoading.h"
#include "game/flow/GameManager.h"
#include "game/flow/GamePlayController.h"
#include "game/flow/ReviewClient.h"
#include "game/level/PoolLine.h"

namespace Halvex::Plink {

void RegisterFlowComponents() {
    using Engine::Field;
    Engine::RegisterComponent<GamePlayController>(
        "GamePlayController",
        {Field("transParentLevel", &GamePlayController::transParentLevel), Field("poolLine", &GamePlayController::poolLine),
         Field("widthLineLook", &GamePlayController::widthLineLook),
         Field("splineTemplate", &GamePlayController::splineTemplate)});
    // Only IsTestApp is listed: Start takes gameConfig from the configuration manager when there
    // is one, and the rest is run-time state.
    Engine::RegisterComponent<AppManager>("AppManager", {Field("IsTestApp", &AppManager::IsTestApp)});
    Engine::RegisterComponent<GameManager>("GameManager");
    Engine::RegisterComponent<GameLoading>("GameLoading", {Field("textLoadingGo", &GameLoading::textLoadingGo)});
    Engine::RegisterComponent<ReviewClient>("ReviewClient");
    Engine::RegisterComponent<Ads::RewardedManager>("RewardedManager");
}

}  // namespace Halvex::Plink
