/*
 * Measures what an event dispatch costs with 1, 10 and 100 listeners, what adding and removing a
 * listener costs, and what looking up a signal costs. Each benchmark does its setup first, then
 * reads the allocation counter, then enters the timed loop, so neither the time nor the
 * allocations of the setup reach the results. The three dispatch benchmarks share
 * ReportAllocations for their counters.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Component.h"
#include "game/core/Events.h"
#include "game/core/Signals.h"

using namespace Halvex::Plink;

namespace {

class BenchEvent final : public AQuibEvent<> {};
class BenchScoreEvent final : public AQuibEvent<int> {};

// The handlers pass their running total to DoNotOptimize, so the compiler cannot drop the calls
// being timed.
struct PlainListener {
    std::uint64_t calls = 0;
    void OnEvent() { benchmark::DoNotOptimize(++calls); }
    void OnScore(int value) { benchmark::DoNotOptimize(calls += static_cast<std::uint64_t>(value)); }
};

// A component target adds the liveness check of its weak handle to each call.
class ComponentListener final : public Engine::Component {
public:
    void OnEvent() { benchmark::DoNotOptimize(++calls); }
    std::uint64_t calls = 0;
};

// `before` is the allocation count read just ahead of the timed loop. kAvgIterations divides the
// difference by the iterations: 2000 allocations over 1000 dispatches show as 2. Items are
// listener calls, not dispatches, so 1000 dispatches to 100 listeners count as 100000.
void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs_per_dispatch"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_DispatchPlainTargets(benchmark::State& state) {
    BenchEvent event;
    // Sized once and not grown afterwards, because the listeners are registered by address and a
    // reallocation would move them.
    std::vector<PlainListener> listeners(static_cast<std::size_t>(state.range(0)));
    for (PlainListener& l : listeners) event.AddListener(&l, &PlainListener::OnEvent);
    const long before = Bench::AllocationCounter::Count();
    for (auto _ : state) event.Dispatch();
    ReportAllocations(state, before);
}
BENCHMARK(BM_DispatchPlainTargets)->Arg(1)->Arg(10)->Arg(100);

void BM_DispatchComponentTargets(benchmark::State& state) {
    BenchEvent event;
    // This vector grows while listeners are being registered; holding them through unique_ptr
    // keeps each address fixed when it reallocates.
    std::vector<std::unique_ptr<ComponentListener>> listeners;
    for (int i = 0; i < state.range(0); ++i) {
        listeners.push_back(std::make_unique<ComponentListener>());
        event.AddListener(listeners.back().get(), &ComponentListener::OnEvent);
    }
    const long before = Bench::AllocationCounter::Count();
    for (auto _ : state) event.Dispatch();
    ReportAllocations(state, before);
}
BENCHMARK(BM_DispatchComponentTargets)->Arg(1)->Arg(10)->Arg(100);

void BM_DispatchWithArgument(benchmark::State& state) {
    BenchScoreEvent event;
    std::vector<PlainListener> listeners(static_cast<std::size_t>(state.range(0)));
    for (PlainListener& l : listeners) event.AddListener(&l, &PlainListener::OnScore);
    const long before = Bench::AllocationCounter::Count();
    for (auto _ : state) event.Dispatch(3);
    ReportAllocations(state, before);
}
BENCHMARK(BM_DispatchWithArgument)->Arg(1)->Arg(10)->Arg(100);

// Copy-on-write price of one add and its removal with N listeners already in
// place; also shows the allocation counter at work: two new lists per round,
// each a shared block and a buffer.
void BM_AddThenRemoveListener(benchmark::State& state) {
    BenchEvent event;
    std::vector<PlainListener> listeners(static_cast<std::size_t>(state.range(0)));
    for (PlainListener& l : listeners) event.AddListener(&l, &PlainListener::OnEvent);
    // Joins and leaves within one round, so every round starts from the same N listeners and the
    // rounds stay comparable.
    PlainListener extra;
    const long before = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        event.AddListener(&extra, &PlainListener::OnEvent);
        event.RemoveListener(&extra, &PlainListener::OnEvent);
    }
    // One round is the add and the removal together: two lists of two blocks each, as noted above,
    // come to 4.
    state.counters["allocs_per_round"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AddThenRemoveListener)->Arg(1)->Arg(10)->Arg(100);

void BM_SignalsGet(benchmark::State& state) {
    // Several events registered, the one looked up among them.
    Signals::Get<BeforeWinEvent>();
    Signals::Get<StartMovingEvent>();
    Signals::Get<FullscreenAdsHiddenEvent>();
    Signals::Get<CatSkinActivedEvent>();
    Signals::Get<OnRewardedAdsSkipEvent>();
    Signals::Get<Halvex::Ads::AppOpenAdLoadedEvent>();
    // Read after the first lookups, so whatever those allocate stays out of allocs_per_get.
    const long before = Bench::AllocationCounter::Count();
    for (auto _ : state) benchmark::DoNotOptimize(&Signals::Get<StartMovingEvent>());
    state.counters["allocs_per_get"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCounter::Count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SignalsGet);

}  // namespace
