#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace Halvex::Ads {

// The ad managers' delayed calls (load retries, reloads), counted in the
// world's unscaled time so that a paused game still retries. They belong to
// the world: a new world starts with none.
class AdTimers final : public Engine::WorldSystem {
public:
    // Calls `call` on the first frame at least `seconds` from now, never in this one.
    static void After(double seconds, std::function<void()> call);

    void BeginFrame(Engine::World& world) override;
    size_t pending() const { return calls_.size(); }

private:
    struct Call {
        double due = 0.0;
        std::uint64_t order = 0;
        std::function<void()> call;
    };

    std::vector<Call> calls_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace Halvex::Ads
