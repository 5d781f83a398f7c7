#include "game/ads/AdTimers.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"

namespace Halvex::Ads {

namespace {
constexpr double kDueEpsilon = 1e-6;  // float frame steps add up to a hair under a whole delay
}  // namespace

void AdTimers::After(double seconds, std::function<void()> call) {
    Engine::World& world = Engine::World::Current();
    auto& timers = world.System<AdTimers>();
    // The current frame's time has been counted already: the call comes on a later frame.
    timers.calls_.push_back({world.time().unscaledTime + std::max(seconds, 0.0), timers.nextOrder_++, std::move(call)});
}

void AdTimers::BeginFrame(Engine::World& world) {
    const double now = world.time().unscaledTime;
    std::vector<Call> due;
    auto later = std::stable_partition(calls_.begin(), calls_.end(),
                                       [now](const Call& c) { return c.due > now + kDueEpsilon; });
    due.assign(std::make_move_iterator(later), std::make_move_iterator(calls_.end()));
    calls_.erase(later, calls_.end());
    std::sort(due.begin(), due.end(),
              [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Call& call : due) call.call();
}

}  // namespace Halvex::Ads
