// g++ 12 takes the malloc inside the counting operator new below, once
// inlined, for a mismatch with the free in operator delete; it is not one.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tw.h"
#include "engine/tween/TweenManager.h"

// Every allocation of the program is counted, so the benchmark can show
// whether a steady-state update allocates.
namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Engine;

// 1,000 endless tweens: half moves, scales and rotations of transforms, half
// float and colour value tweens; one manager update per iteration.
void BM_TweenManagerUpdate1000(benchmark::State& state) {
    World world;
    std::vector<float> values(250, 0.0f);
    std::vector<Color> colours(250);
    for (int i = 0; i < 250; ++i) {
        Transform& t = GameObject::Create("mover")->transform();
        Tw::Move(t, {static_cast<float>(i), 1, 0}, 1.0f + i * 0.001f).SetLoops(-1, LoopType::Yoyo);
        Tw::Scale(t, 2.0f, 0.7f).SetLoops(-1, LoopType::Restart).SetEase(Ease::OutBack);
    }
    for (int i = 0; i < 250; ++i) {
        float* v = &values[i];
        Color* c = &colours[i];
        Tw::To([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, 0.9f).SetLoops(-1, LoopType::Yoyo);
        Tw::To([c] { return *c; }, [c](Color x) { *c = x; }, Color::Clear(), 1.1f)
            .SetLoops(-1, LoopType::Incremental)
            .SetEase(Ease::InOutSine);
    }
    TweenManager& manager = TweenManager::Get();
    manager.Update(1.0f / 60.0f, 1.0f / 60.0f);  // adopt and start them all
    manager.Update(1.0f / 60.0f, 1.0f / 60.0f);

    long long before = gAllocations.load();
    long long updates = 0;
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
        ++updates;
    }
    long long allocations = gAllocations.load() - before;
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
    state.counters["allocs_per_update"] = static_cast<double>(allocations) / static_cast<double>(updates);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenManagerUpdate1000)->Unit(benchmark::kMicrosecond);

}  // namespace
