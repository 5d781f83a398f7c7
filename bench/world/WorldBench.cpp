// One frame of a world holding N objects whose components have no frame work,
// as a hint trail drawn one object per segment does, beside one busy component.
// A frame should cost about the same at any N.

#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

class Plain final : public Component {};

class Counter final : public Component {
public:
    void Update() override { ++count; }
    long count = 0;
};

void BM_FrameWithIdleObjects(benchmark::State& state) {
    World world;
    GameObject* trail = GameObject::Create("trail");
    for (int64_t i = 0; i < state.range(0); ++i) GameObject::Create("segment", &trail->transform())->AddComponent<Plain>();
    auto* counter = GameObject::Create("counter")->AddComponent<Counter>();
    world.TickFrames(2);
    for (auto _ : state) world.Tick(World::kHeadlessFrame);
    benchmark::DoNotOptimize(counter->count);
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(1000)->Arg(16000);

}  // namespace
