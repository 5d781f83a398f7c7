/*
 * Measures the two halves of an event's way through the outbox: queueing it from game code, and
 * writing queued events to disk. The first benchmark goes through the GameAnalytics facade and
 * reports allocations and queue length; the second fills the queue through the attribution client
 * and times the flush alone.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/storage/KeyValueStore.h"
#include "game/services/GameAnalytics.h"
#include "sdk/EventOutbox.h"
#include "sdk/OutboxAnalyticsClient.h"
#include "sdk/OutboxAttributionClient.h"

namespace {

using Halvex::Analytics::GameAnalytics;

// What a level start costs the frame that reports it: the facade builds the
// event and queues it; the outbox's own thread writes it later.
void BM_LevelEventThroughTheFacade(benchmark::State& state) {
    Sdk::EventOutbox outbox{std::filesystem::path()};
    Sdk::OutboxAttributionClient attribution(outbox);
    Sdk::OutboxAnalyticsClient analytics(outbox);
    GameAnalytics::UseClients(&attribution, &analytics);
    // Read after the outbox and clients are built, so their construction is not counted. The
    // counter covers the whole process, so allocations made by other threads meanwhile are
    // included.
    const long before = Bench::AllocationCounter::Count();
    for (auto _ : state) GameAnalytics::SendLevelStartPlayToAttribution(12, 3, 450);
    const double allocated = static_cast<double>(Bench::AllocationCounter::Count() - before);
    state.counters["allocs/event"] = allocated / static_cast<double>(state.iterations());
    state.counters["queued"] = static_cast<double>(outbox.queued());
    // The clients are locals of this function, so the facade lets go of them before they are
    // destroyed.
    GameAnalytics::UseClients(nullptr, nullptr);
}
BENCHMARK(BM_LevelEventThroughTheFacade)->Iterations(200000);

// One timer tick's write of 100 queued events into the save store's file.
void BM_FlushHundredEvents(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "whiskerby-bench-outbox";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    { Engine::KeyValueStore store(folder / "save.db"); }
    Sdk::EventOutbox outbox(folder / "save.db");
    Sdk::OutboxAttributionClient attribution(outbox);
    for (auto _ : state) {
        state.PauseTiming();
        // Queueing happens with the clock paused, so string building stays out of the flush time.
        for (int i = 0; i < 100; ++i) attribution.SendEvent("af_level_played", {{"level_id", std::to_string(i)}});
        state.ResumeTiming();
        benchmark::DoNotOptimize(outbox.Flush());
    }
    // Must match the 100 events queued per iteration, or the items-per-second figure is off.
    state.SetItemsProcessed(state.iterations() * 100);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FlushHundredEvents)->Unit(benchmark::kMicrosecond);

}  // namespace
