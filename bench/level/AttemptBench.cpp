// What the level solver is built on: one headless attempt at a level (how
// many simulated seconds a wall second buys), and whole searches.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Resources.h"
#include "game/data/GameData.h"
#include "game/flow/LevelSolver.h"
#include "game/level/LevelComponents.h"

using namespace Halvex::Plink;

namespace {

void Prepare(Engine::KeyValueStore& store) {
    Engine::RegisterAnimComponents();
    RegisterLevelComponents();
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    GameData::UseStore(store);
}

// A won attempt at level 3 (three cats): drawing, both legs and the way home.
void BM_HeadlessAttempt(benchmark::State& state) {
    Engine::KeyValueStore store = Engine::KeyValueStore::InMemory();
    Prepare(store);
    const int level = static_cast<int>(state.range(0));
    const LevelSolveResult solved = LevelSolver::Solve(level);
    if (!solved.solved) {
        state.SkipWithError("the level was not solved");
        return;
    }
    double simulated = 0.0;
    for (auto _ : state) {
        const LevelAttempt attempt = LevelSolver::Attempt(level, solved.lines);
        benchmark::DoNotOptimize(attempt.won);
        simulated += attempt.seconds;
    }
    state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    GameData::Reset();
}
BENCHMARK(BM_HeadlessAttempt)->Arg(2)->Arg(15)->Unit(benchmark::kMillisecond);

// A whole search, from the straight lines to the first win.
void BM_SolveLevel(benchmark::State& state) {
    Engine::KeyValueStore store = Engine::KeyValueStore::InMemory();
    Prepare(store);
    int candidates = 0;
    for (auto _ : state) {
        const LevelSolveResult solved = LevelSolver::Solve(static_cast<int>(state.range(0)));
        if (!solved.solved) {
            state.SkipWithError("the level was not solved");
            return;
        }
        candidates = solved.candidates;
    }
    state.counters["candidates"] = candidates;
    GameData::Reset();
}
BENCHMARK(BM_SolveLevel)->Arg(3)->Arg(8)->Arg(29)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
