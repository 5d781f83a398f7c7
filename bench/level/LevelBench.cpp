// One frame of level 3 while its three cats run, with and without drawing,
// and the cost of replacing a drawn line's points.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "bench/support/RunningLevel.h"
#include "engine/storage/Resources.h"
#include "game/data/GameData.h"
#include "game/level/HintController.h"
#include "game/flow/LevelChecker.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelController.h"
#include "game/flow/LevelSession.h"
#include "game/level/Line.h"

using namespace Halvex::Plink;

namespace {

// An index that counts from 0, so 2 is level 3.
constexpr int kLevel3 = 2;

// Shared body of the two level benchmarks; without `draw` the backend stays null and is handed to
// RunningLevel that way. One iteration is one world tick of fixed length, taken only from a level
// whose cats are already running.
void FrameOfRunningCats(benchmark::State& state, bool draw) {
    Engine::RegisterAnimComponents();
    RegisterLevelComponents();
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
    std::shared_ptr<Engine::RenderBackend> backend;
    if (draw) {
        Engine::SdlRenderOptions options;
        options.headless = true;
        std::string error;
        backend = Engine::SdlRenderBackend::Create(options, &error);
        if (!backend) {
            state.SkipWithError(("no headless renderer: " + error).c_str());
            return;
        }
    }
    auto level = std::make_unique<Bench::RunningLevel>(kLevel3, backend);
    if (!level->Running()) {
        state.SkipWithError("level 3 did not start running");
        return;
    }
    for (auto _ : state) {
        // The benchmark may want more ticks than one run of the level lasts. A finished level is
        // replaced with the clock stopped, so that building the next one does not count as frame
        // time.
        if (!level->Running()) {
            state.PauseTiming();
            // Destroys the old level before the new one is built; the assignment alone would
            // construct the new one first and have both alive at once.
            level.reset();
            level = std::make_unique<Bench::RunningLevel>(kLevel3, backend);
            state.ResumeTiming();
        }
        level->world->Tick(Engine::World::kHeadlessFrame);
    }
    state.SetLabel(draw ? "headless SDL renderer, 1080x1920" : "no rendering");
}

void BM_LevelFrame_NoRendering(benchmark::State& state) { FrameOfRunningCats(state, false); }
void BM_LevelFrame_HeadlessRenderer(benchmark::State& state) { FrameOfRunningCats(state, true); }
BENCHMARK(BM_LevelFrame_NoRendering)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrame_HeadlessRenderer)->Unit(benchmark::kMillisecond);

void BM_LineUpdatePositions(benchmark::State& state) {
    Engine::World world;
    Engine::GameObject* object = Engine::GameObject::Create("line");
    object->AddComponent<Engine::LineRenderer>();
    Line* line = object->AddComponent<Line>();
    line->lr = object->GetComponent<Engine::LineRenderer>();
    std::vector<Engine::Vec3> points;
    for (int64_t i = 0; i < state.range(0); ++i) {
        // The points lie on a spiral: t is the angle in radians and t * 0.01 the radius, so i =
        // 100 gives t = 10 and a point 0.1 from the centre.
        float t = static_cast<float>(i) * 0.1f;
        points.push_back({std::cos(t) * t * 0.01f, std::sin(t) * t * 0.01f, 0.0f});
    }
    for (auto _ : state) {
        line->UpdatePositions(points);
        // Makes the compiler treat the written points as read, so it cannot discard the update.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LineUpdatePositions)->Arg(100)->Arg(1000)->Arg(10000);

// A line drawn point by point to its full length, as a finger or a solve
// draws it: the time per point must not grow with the length.
void BM_LineGrowsPointByPoint(benchmark::State& state) {
    Engine::World world;
    Engine::GameObject* object = Engine::GameObject::Create("line");
    object->AddComponent<Engine::LineRenderer>();
    Line* line = object->AddComponent<Line>();
    line->lr = object->GetComponent<Engine::LineRenderer>();
    for (auto _ : state) {
        // Init is timed too and counts as the first point, which is why i starts at 1: a range of
        // 1000 is one Init and 999 AddPosition calls, reported as 1000 items.
        line->Init({}, Engine::Color::White(), 0);
        for (int64_t i = 1; i < state.range(0); ++i) {
            const float t = static_cast<float>(i) * 0.1f;
            line->AddPosition({std::cos(t) * t * 0.01f, std::sin(t) * t * 0.01f, 0.0f});
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The second line is 20 times as long as the first. At a steady cost per point both show about the
// same items per second; a cost that grew with the length would pull the longer one's rate down.
BENCHMARK(BM_LineGrowsPointByPoint)->Arg(1000)->Arg(20000);

}  // namespace
