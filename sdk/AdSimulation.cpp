/*
 * Keeps delayed calls in a list, timed by a clock that moves forward only through Advance, and
 * hands the due ones to the worker together with the main-thread queue's poster. After first makes
 * sure the current world has a host; when the old host is gone, list and clock start afresh.
 * Failure counts outlast a change of world, until Use, Reset or a new failNextLoads clears them.
 */
#include "sdk/AdSimulation.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "sdk/AdNetworkHost.h"

namespace Sdk {

namespace {
// Float frame steps add up to a hair under a whole delay.
constexpr double kDueEpsilon = 1e-6;
}  // namespace

void AdSimulation::Use(AdNetworkSettings settings) {
    settings_ = std::move(settings);
    failuresUsed_.clear();
}

bool AdSimulation::Configure(const nlohmann::json& value, std::string& error) {
    if (!settings_.Apply(value, false, error)) return false;
    if (value.contains("failNextLoads")) failuresUsed_.clear();
    return true;
}

void AdSimulation::After(double seconds, std::function<void()> call) {
    EnsureHost();
    // A negative delay counts as zero, and even then the call waits for the next Advance instead
    // of running here.
    jobs_.push_back({now_ + std::max(seconds, 0.0), nextOrder_++, std::move(call)});
}

bool AdSimulation::Draw(double rate) {
    if (rate <= 0.0) return false;
    if (rate >= 1.0) return true;
    return Engine::World::Current().random().Value() < rate;
}

bool AdSimulation::TakeFailure(const std::string& key) {
    // A new key starts at 0, so with failNextLoads at 2 its first two calls return true and the
    // third false.
    int& used = failuresUsed_[key];
    if (used >= settings_.failNextLoads) return false;
    ++used;
    return true;
}

void AdSimulation::Advance(double seconds) {
    now_ += seconds;
    std::vector<Job> due;
    auto notYet = std::stable_partition(jobs_.begin(), jobs_.end(),
                                        [this](const Job& job) { return job.due > now_ + kDueEpsilon; });
    due.assign(std::make_move_iterator(notYet), std::make_move_iterator(jobs_.end()));
    jobs_.erase(notYet, jobs_.end());
    // Calls due at the same moment go out in the order they were added.
    std::sort(due.begin(), due.end(),
              [](const Job& a, const Job& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    const auto poster = Engine::World::Current().System<Engine::MainThreadQueue>().poster();
    for (Job& job : due) worker_.Hand(poster, std::move(job.call));
}

void AdSimulation::Reset() {
    jobs_.clear();
    now_ = 0.0;
    host_.Reset();
    failuresUsed_.clear();
}

Engine::GameObject& AdSimulation::HostObject() {
    EnsureHost();
    return host_->gameObject();
}

void AdSimulation::EnsureHost() {
    if (host_) return;
    // The host goes with its world: answers still due there have nobody left to hear them.
    jobs_.clear();
    now_ = 0.0;
    host_ = &AdNetworkHost::Ensure(*this);
}

}  // namespace Sdk
