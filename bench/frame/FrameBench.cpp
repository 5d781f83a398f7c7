// The whole frame on the headless accelerated renderer at 1080 × 1920: a bare
// frame (clear, read-back, present) against a busy one (3 drawn lines of 400
// points and 200 shapes with labels). Two more runs split the busy frame: on
// the null backend (our sorting, tessellation and transforms alone) and on
// SDL without read-back (submission only: Mesa rasterises lazily and pays
// for it when the frame is read). The ratio busy / bare prints at the end.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/sdl/SdlRenderBackend.h"

using namespace Engine;

namespace {

// Forwards to a backend and reads the frame back before each present, as a
// screenshot or a pixel check would.
class ReadBackEveryFrame final : public RenderBackend {
public:
    explicit ReadBackEveryFrame(std::shared_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}
    int width() const override { return inner_->width(); }
    int height() const override { return inner_->height(); }
    void BeginFrame(Color c) override { inner_->BeginFrame(c); }
    void DrawTriangles(std::span<const Vertex> v, std::span<const int> i, const Texture* t) override {
        inner_->DrawTriangles(v, i, t);
    }
    void DrawText(std::string_view text, Vec2 anchor, const TextStyle& style) override {
        inner_->DrawText(text, anchor, style);
    }
    Vec2 MeasureText(std::string_view text, float size, bool bold) override { return inner_->MeasureText(text, size, bold); }
    void SetClipRect(std::optional<Rect> clip) override { inner_->SetClipRect(clip); }
    void Present() override {
        benchmark::DoNotOptimize(inner_->ReadPixels());
        inner_->Present();
    }
    Bitmap ReadPixels() override { return inner_->ReadPixels(); }
    bool SavePng(const std::string& path) override { return inner_->SavePng(path); }
    std::shared_ptr<Texture> LoadTexture(const std::string& path) override { return inner_->LoadTexture(path); }

private:
    std::shared_ptr<RenderBackend> inner_;
};

std::shared_ptr<SdlRenderBackend>& Sdl() {
    static std::shared_ptr<SdlRenderBackend> backend = [] {
        SdlRenderOptions options;
        options.headless = true;
        std::string error;
        auto made = SdlRenderBackend::Create(options, &error);
        if (!made) std::fprintf(stderr, "bench_frame: no offscreen renderer: %s\n", error.c_str());
        return std::shared_ptr<SdlRenderBackend>(std::move(made));
    }();
    return backend;
}

// A badge: a rounded card with a disc and a star-ish concave polygon.
std::shared_ptr<const Sprite> Badge() {
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        float a = static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        float r = i % 2 == 0 ? 0.22f : 0.1f;
        star.push_back({r * std::sin(a), 0.1f + r * std::cos(a)});
    }
    return Sprite::FromShapes({Shape::RoundedRect({-0.45f, -0.35f, 0.9f, 0.7f}, 0.15f, {0.49f, 0.49f, 0.87f, 1}),
                               Shape::Circle({0.0f, 0.1f}, 0.25f, {0.98f, 0.63f, 0.05f, 1}),
                               Shape::Polygon(std::move(star), Color::White())});
}

void BuildBusyScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 10.0f;  // 11.25 × 20 units visible

    auto badge = Badge();
    for (int i = 0; i < 200; ++i) {
        float x = -5.0f + static_cast<float>(i % 10) * 1.1f;
        float y = -9.5f + static_cast<float>(i / 10) * 1.0f;
        GameObject* item = GameObject::Create("item");
        item->transform().SetPosition({x, y, 0});
        item->AddComponent<SpriteRenderer>(badge);
        auto* label = item->AddComponent<TextRenderer>(std::to_string(i + 1), 0.25f, Color::Black());
        label->transform().SetPosition({x, y, 0});
        label->sortingOrder = 1;
    }
    const Color colors[3] = {{0.98f, 0.63f, 0.05f, 1}, {0.42f, 0.68f, 0.4f, 1}, {0.49f, 0.49f, 0.87f, 1}};
    for (int l = 0; l < 3; ++l) {
        auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
        std::vector<Vec3> points;
        for (int i = 0; i < 400; ++i) {
            float t = static_cast<float>(i) / 399.0f;
            points.emplace_back(-5.0f + 10.0f * t, -6.0f + 6.0f * static_cast<float>(l) +
                                                       2.0f * std::sin(t * 6.0f * std::numbers::pi_v<float>), 0.0f);
        }
        line->SetPositions(points);
        line->startWidth = line->endWidth = 0.3f;
        line->startColor = colors[l];
        line->endColor = colors[l].WithAlpha(0.6f);
        line->numCapVertices = line->numCornerVertices = 4;
        line->sortingOrder = 2;
    }
}

struct Timing {
    double bareMs = 0.0;
    double busyMs = 0.0;
    ~Timing() {
        if (bareMs > 0.0 && busyMs > 0.0) {
            std::printf("\nframe at 1080x1920: bare %.2f ms, busy %.2f ms, busy/bare %.2f\n", bareMs, busyMs,
                        busyMs / bareMs);
        }
    }
} timing;

template <class Loop>
double MeasureMs(benchmark::State& state, Loop&& loop) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) loop();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    double perFrame = state.iterations() ? ms / static_cast<double>(state.iterations()) : 0.0;
    state.counters["ms_per_frame"] = perFrame;
    return perFrame;
}

void BM_BareFrame(benchmark::State& state) {
    auto& backend = Sdl();
    if (!backend) return state.SkipWithError("no offscreen renderer");
    timing.bareMs = MeasureMs(state, [&] {
        backend->BeginFrame({0.94f, 0.91f, 0.84f, 1});
        benchmark::DoNotOptimize(backend->ReadPixels());
        backend->Present();
    });
}

// The busy scene drawn through `backend`, one world tick per frame.
double BusyFrames(benchmark::State& state, std::shared_ptr<RenderBackend> backend) {
    World world;
    world.System<RenderSystem>().SetBackend(std::move(backend));
    BuildBusyScene();
    world.TickFrames(2);  // text textures and sprite meshes are made once
    return MeasureMs(state, [&] { world.Tick(World::kHeadlessFrame); });
}

void BM_BusyFrame(benchmark::State& state) {
    if (!Sdl()) return state.SkipWithError("no offscreen renderer");
    timing.busyMs = BusyFrames(state, std::make_shared<ReadBackEveryFrame>(Sdl()));
}

void BM_BusyFrameWithoutReadBack(benchmark::State& state) {
    if (!Sdl()) return state.SkipWithError("no offscreen renderer");
    BusyFrames(state, Sdl());
}

// Sorting, tessellation and transforms alone: nothing is rasterised.
void BM_BusyFrameOnNullBackend(benchmark::State& state) { BusyFrames(state, std::make_shared<NullRenderBackend>()); }

}  // namespace

BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrameWithoutReadBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrameOnNullBackend)->Unit(benchmark::kMillisecond);
