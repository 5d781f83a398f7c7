#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Engine {
class World;
}

namespace Sdk {

// Gives the local notification services of a world a turn at the start of
// every frame, also while the game stands still in the background. A hook
// is held weakly: a service that goes away drops out by itself.
class NotificationServiceFrames final : public Engine::WorldSystem {
public:
    using Hook = std::function<void()>;

    void Watch(const std::shared_ptr<Hook>& hook);
    bool Watches(const std::shared_ptr<Hook>& hook) const;
    void BeginFrame(Engine::World&) override;

private:
    std::vector<std::weak_ptr<Hook>> hooks_;
};

}  // namespace Sdk
