// The measuring half of scripts/perf.sh: each mode prints one line of
// "key value" pairs that the script turns into ratios. Modes:
//   bare FRAMES W H          clear + present, uncapped, in a W × H window
//   level N FRAMES W H       level N (1 = the first) with its cats running, uncapped;
//                            a second line gives the last frame's draw calls and triangles
//   idle SECONDS W H         clear + present capped at 60 fps (the bare idle loop)
//   sim                      every shipped level played by its hint, drawing off
//   allocs N FRAMES          allocations in steady frames of level N, cats running
// Every figure is wall or CPU time of this process, so a ratio of two runs
// compares like with like on any machine.

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/RunningLevel.h"
#include "engine/storage/Resources.h"
#include "game/data/GameData.h"
#include "game/flow/LevelChecker.h"
#include "game/flow/LevelSession.h"
#include "game/level/HintController.h"
#include "game/level/LevelComponents.h"
#include "game/level/LevelController.h"

using namespace Halvex::Plink;

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The game's renderer in a window the size asked for, without vsync so a
// frame costs what it draws.
std::shared_ptr<Engine::SdlRenderBackend> Window(int width, int height) {
    Engine::SdlRenderOptions options;
    options.windowWidth = width;
    options.windowHeight = height;
    options.vsync = false;
    std::string error;
    std::shared_ptr<Engine::SdlRenderBackend> made = Engine::SdlRenderBackend::Create(options, &error);
    if (!made) std::fprintf(stderr, "perf-probe: no window: %s\n", error.c_str());
    return made;
}

// Lets the window show and settle before anything is timed.
void Settle(Engine::SdlRenderBackend& backend) {
    for (int i = 0; i < 30; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        backend.BeginFrame(Engine::Color::Black());
        backend.Present();
    }
}

void PrintTimes(const char* mode, int frames, double wall, double cpu) {
    std::printf("%s frame_us %.1f cpu_us %.1f peak_kb %ld\n", mode, wall * 1e6 / frames, cpu * 1e6 / frames,
                PeakKilobytes());
}

int Bare(int frames, int width, int height) {
    auto backend = Window(width, height);
    if (!backend) return 1;
    Settle(*backend);
    const auto start = Clock::now();
    const double cpu = CpuSeconds();
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        backend->BeginFrame({0.8f, 0.88f, 0.64f, 1.0f});
        backend->Present();
    }
    PrintTimes("bare", frames, Since(start), CpuSeconds() - cpu);
    return 0;
}

int Idle(double seconds, int width, int height) {
    auto backend = Window(width, height);
    if (!backend) return 1;
    Settle(*backend);
    const auto start = Clock::now();
    const double cpu = CpuSeconds();
    while (Since(start) < seconds) {
        const auto frameStart = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        backend->BeginFrame({0.8f, 0.88f, 0.64f, 1.0f});
        backend->Present();
        const double spent = Since(frameStart);
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    std::printf("idle cpu_percent %.1f\n", 100.0 * (CpuSeconds() - cpu) / Since(start));
    return 0;
}

// Ticks `frames` frames of cats running, starting the level again whenever
// the run ends; `each` sees every frame tick.
template <typename Each>
bool RunFrames(int index, int frames, std::shared_ptr<Engine::RenderBackend> backend, Each each) {
    auto level = std::make_unique<Bench::RunningLevel>(index, backend);
    if (!level->Running()) {
        std::fprintf(stderr, "perf-probe: level %d did not start running\n", index + 1);
        return false;
    }
    for (int i = 0; i < frames; ++i) {
        if (!level->Running()) {
            level.reset();
            level = std::make_unique<Bench::RunningLevel>(index, backend);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        each([&] { level->world->Tick(Engine::World::kHeadlessFrame); });
    }
    return true;
}

void PrepareGame() {
    Engine::RegisterAnimComponents();
    RegisterLevelComponents();
    Engine::Resources::SetRoot(WHISKERBY_CONTENT_DIR);
}

int Level(int number, int frames, int width, int height) {
    PrepareGame();
    auto backend = Window(width, height);
    if (!backend) return 1;
    Settle(*backend);
    double wall = 0.0, cpu = 0.0;
    const bool ran = RunFrames(number - 1, frames, backend, [&](auto tick) {
        const auto start = Clock::now();
        const double cpuStart = CpuSeconds();
        tick();
        wall += Since(start);
        cpu += CpuSeconds() - cpuStart;
    });
    if (!ran) return 1;
    PrintTimes("level", frames, wall, cpu);
    // What the driver was handed, to tell fewer triangles from cheaper ones.
    const Engine::SdlRenderBackend::FrameStats drawn = backend->lastFrameStats();
    std::printf("level_drawn calls %d triangles %ld\n", drawn.calls, drawn.triangles);
    return 0;
}

int Allocations(int number, int frames) {
    PrepareGame();
    std::vector<unsigned long long> perFrame;
    perFrame.reserve(static_cast<size_t>(frames));  // before counting: the probe's own list is not the game's
    int warm = 0;
    const bool ran = RunFrames(number - 1, frames, nullptr, [&](auto tick) {
        const long before = Bench::AllocationCounter::Count();
        tick();
        // The first frames of a run fill caches and reserve buffers.
        if (++warm > 10) perFrame.push_back(static_cast<unsigned long long>(Bench::AllocationCounter::Count() - before));
    });
    if (!ran || perFrame.empty()) return 1;
    double mean = 0.0;
    for (unsigned long long n : perFrame) mean += static_cast<double>(n);
    mean /= static_cast<double>(perFrame.size());
    // A steady frame is the usual one; the mean also counts frames where
    // something happens (a cat arrives, a level starts again).
    std::sort(perFrame.begin(), perFrame.end());
    std::printf("allocs steady %llu mean %.2f\n", perFrame[perFrame.size() / 2], mean);
    return 0;
}

// One round of every level by its hint; false when one was not won.
bool SimRound(double& simulated, double& wall) {
    const auto start = Clock::now();
    bool allWon = true;
    for (const auto& result : LevelChecker::CheckLevels()) {
        simulated += result.seconds;
        allWon = allWon && result.won;
    }
    wall += Since(start);
    return allWon;
}

// The first round pays for reading the content; a solver's many attempts
// run warm, like the later rounds.
int Sim() {
    PrepareGame();
    auto store = Engine::KeyValueStore::InMemory();
    GameData::UseStore(store);
    double coldSimulated = 0.0, coldWall = 0.0, warmSimulated = 0.0, warmWall = 0.0;
    bool allWon = SimRound(coldSimulated, coldWall);
    for (int round = 0; round < 5; ++round) allWon = SimRound(warmSimulated, warmWall) && allWon;
    GameData::Reset();
    std::printf("sim cold_simulated_s %.1f cold_wall_s %.4f warm_simulated_s %.1f warm_wall_s %.4f all_won %d\n",
                coldSimulated, coldWall, warmSimulated, warmWall, allWon ? 1 : 0);
    return allWon ? 0 : 1;
}

int Arg(int argc, char** argv, int i, int fallback) { return i < argc ? std::atoi(argv[i]) : fallback; }

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bare") return Bare(Arg(argc, argv, 2, 300), Arg(argc, argv, 3, 1080), Arg(argc, argv, 4, 1920));
    if (mode == "level" && argc > 3) return Level(Arg(argc, argv, 2, 3), Arg(argc, argv, 3, 300), Arg(argc, argv, 4, 1080), Arg(argc, argv, 5, 1920));
    if (mode == "idle") return Idle(Arg(argc, argv, 2, 10), Arg(argc, argv, 3, 450), Arg(argc, argv, 4, 800));
    if (mode == "sim") return Sim();
    if (mode == "allocs" && argc > 3) return Allocations(Arg(argc, argv, 2, 3), Arg(argc, argv, 3, 300));
    std::fprintf(stderr, "usage: perf-probe bare|level N|idle|sim|allocs N ... (see its source)\n");
    return 2;
}
