#include <benchmark/benchmark.h>

#include <string>

#include "game/audio/GameClips.h"

namespace {

using Halvex::Plink::GameClips;

// Every clip of the game made from scratch, as a first run does at start-up.
// Loading lasts at least 4.5 s; the sounds should take under 5 % of that (225 ms).
void BM_SynthesizeAllClips(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& name : GameClips::Names()) benchmark::DoNotOptimize(GameClips::Make(name));
    }
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

// The tune alone, by far the longest clip.
void BM_SynthesizeTune(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameClips::Make("BgTune"));
}
BENCHMARK(BM_SynthesizeTune)->Unit(benchmark::kMillisecond);

}  // namespace
