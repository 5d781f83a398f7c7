#include "app/Application.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "app/PlaceholderScene.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"

namespace App {

using Engine::Log;

Application::Application(LaunchOptions options) : options_(std::move(options)) {}

Application::~Application() {
    // The scene and its systems go before the backend they draw with. SDL
    // video itself stays up until the process ends (see SdlRenderBackend).
    input_.reset();
    world_.reset();
    backend_.reset();
}

int Application::Run() {
    Log::SetEnabled(options_.log);
    if (options_.headless) {
        // Without a display SDL would warn and pick this driver anyway.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    if (!Start()) return 1;
    return options_.headless ? RunHeadless() : RunWindowed();
}

bool Application::Start() {
    Engine::SdlRenderOptions render;
    render.headless = options_.headless;
    render.width = kReferenceWidth;
    render.height = kReferenceHeight;
    std::string error;
    backend_ = Engine::SdlRenderBackend::Create(render, &error);
    if (!backend_) {
        Log::Error("cannot start the renderer: " + error);
        return false;
    }
    world_ = std::make_unique<Engine::World>();
    world_->System<Engine::RenderSystem>().SetBackend(backend_);
    input_ = std::make_unique<Engine::SdlInput>(*world_);
    PlaceholderScene::Build();
    return true;
}

int Application::RunHeadless() {
    auto& render = world_->System<Engine::RenderSystem>();
    // Nobody sees a headless frame, and the software rasteriser costs
    // several milliseconds each: draw only the frame that is saved.
    render.SetDrawing(false);
    for (int frame = 0; frame < options_.frames; ++frame) {
        if (frame + 1 == options_.frames && !options_.screenshot.empty()) {
            render.SetDrawing(true);
            render.RequestScreenshot(options_.screenshot);
        }
        world_->Tick(kFrameSeconds);
    }
    if (!options_.screenshot.empty()) {
        if (render.screenshotResult() != true) return 1;  // the renderer said why
        Log::Info("saved " + options_.screenshot);
    }
    return 0;
}

int Application::RunWindowed() {
    auto& render = world_->System<Engine::RenderSystem>();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 previous = SDL_GetPerformanceCounter();
    bool running = true;
    while (running) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event)) running = Handle(event) && running;
        if (!running) break;

        render.SetDrawing(WindowVisible());
        world_->Tick(static_cast<double>(frameStart - previous) / static_cast<double>(frequency));
        previous = frameStart;

        // Vsync paces most displays; the cap covers the rest (and hidden
        // windows, whose present returns at once).
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(frequency);
        if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
    }
    return 0;
}

bool Application::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) return false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            break;
        default:
            break;
    }
    // Pointer, focus and pause events go to the engine's input. SDL already
    // maps the mouse into the 1080 × 1920 frame (the renderer's logical size).
    Engine::SdlScreenMapping mapping;
    mapping.screenWidth = static_cast<float>(backend_->width());
    mapping.screenHeight = static_cast<float>(backend_->height());
    input_->Feed(event, mapping);
    return true;
}

bool Application::WindowVisible() const {
    Uint32 flags = SDL_GetWindowFlags(backend_->window());
    return (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

}  // namespace App
