/*
 * Creates the persistent object and feeds the simulation its frames. The time is unscaled, so ads
 * keep running while the game's time scale is zero. The host only borrows the simulation.
 */
#include "sdk/AdNetworkHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "sdk/AdSimulation.h"

namespace Sdk {

AdNetworkHost& AdNetworkHost::Ensure(AdSimulation& simulation) {
    Engine::GameObject* object = Engine::GameObject::Create("AdNetwork");
    Engine::GameObject::DontDestroyOnLoad(object);
    auto* host = object->AddComponent<AdNetworkHost>();
    host->simulation = &simulation;
    return *host;
}

void AdNetworkHost::Update() {
    if (simulation) simulation->Advance(Engine::World::Current().time().unscaledDeltaTime);
}

}  // namespace Sdk
