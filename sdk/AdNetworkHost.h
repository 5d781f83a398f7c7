#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Sdk {

class AdSimulation;

// The simulated networks' place in the world: a hidden object that survives
// scene changes and gives them a frame; overlays and the banner hang under it.
class AdNetworkHost final : public Engine::Component {
public:
    AdSimulation* simulation = nullptr;

    // The host of the current world, made on first use.
    static AdNetworkHost& Ensure(AdSimulation& simulation);

    void Update() override;
    std::unique_ptr<Engine::Component> Clone() const override { return CloneAs<AdNetworkHost>(); }
};

}  // namespace Sdk
