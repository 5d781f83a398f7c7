#include "app/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/DesktopWindow.h"
#include "app/ExitCode.h"
#include "app/OutsideServices.h"
#include "app/PlaceholderScene.h"
#include "app/ScriptHooks.h"
#include "app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/WindowPlacement.h"
#include "engine/platform/Trace.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderBackend.h"
#include "game/core/BusTrace.h"
#include "game/data/GameData.h"
#include "game/flow/AppManager.h"

namespace App {

using Engine::Log;

namespace {

// The window's frame cap: the rate the game asked for, else 60 fps.
double WindowFrameSeconds() {
    const int rate = Halvex::Plink::AppManager::RequestedFrameRate();
    return rate > 0 ? 1.0 / rate : Application::kFrameSeconds;
}

}  // namespace

Application::Application(LaunchOptions options) : options_(std::move(options)) {}

Application::~Application() {
    // The scene and its systems go before the backend they draw with. SDL
    // video itself stays up until the process ends (see SdlRenderBackend).
    desktop_.reset();
    input_.reset();
    world_.reset();
    backend_.reset();
    Halvex::Plink::BusTrace::TraceDispatches(false);
    Engine::Trace::Close();
}

int Application::Run() {
    Log::SetEnabled(options_.log);
    // A bad script is refused before anything starts.
    std::optional<Script> script;
    if (!options_.script.empty()) {
        std::string error;
        script = Script::Load(options_.script, error);
        if (!script) {
            Log::Error(error);
            return ExitCode::kBadInput;
        }
    }
    if (!PrepareProcess()) return ExitCode::kFailed;
    if (!options_.placeholder) {
        std::string error;
        if (!OutsideServices::UseDurable(options_, error)) {
            Log::Error(error);
            return ExitCode::kBadInput;
        }
    }
    if (options_.headless) {
        // Without a display SDL would warn and pick this driver anyway.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    if (script) ScriptRunner::PrepareRun();
    const int code = !Start() ? ExitCode::kFailed
                     : script ? RunScript(std::move(*script))
                              : (options_.headless ? RunHeadless() : RunWindowed());
    // Every way out commits what the run wrote, before anything is torn down.
    Halvex::Plink::GameData::Save();
    OutsideServices::Stop();  // the events of the run are written before the program ends
    return code;
}

bool Application::PrepareProcess() {
    if (!options_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options_.dataDir, ec);
        if (ec || !std::filesystem::is_directory(options_.dataDir)) {
            Log::Error("cannot use the data folder " + options_.dataDir + (ec ? ": " + ec.message() : ""));
            return false;
        }
        Engine::DataFolder::Set(options_.dataDir);
    }
    if (!options_.trace.empty()) {
        if (!Engine::Trace::Open(options_.trace)) return false;  // it said why
    } else if (!options_.script.empty()) {
        Engine::Trace::OpenInMemory();  // "until" reads the trace
    }
    if (Engine::Trace::IsOn()) Halvex::Plink::BusTrace::TraceDispatches(true);
    return LockDataFolder();
}

bool Application::LockDataFolder() {
    if (options_.placeholder) return true;  // the engine's own scene keeps no save
    std::string why;
    bool busy = false;
    lock_ = Engine::DataFolderLock::Acquire(Engine::DataFolder::Path(), why, busy);
    if (lock_) return true;
    Log::Error(why);
    if (!busy) return true;  // an unwritable folder: nothing there for two copies to share
    if (!options_.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Whiskerby", why.c_str(), nullptr);
    return false;
}

bool Application::Start() {
    Engine::SdlRenderOptions render;
    render.headless = options_.headless;
    render.width = kReferenceWidth;
    render.height = kReferenceHeight;
    if (!options_.headless) {
        desktop_ = std::make_unique<DesktopWindow>(Engine::WindowPlacement::DefaultFile());
        if (const auto kept = desktop_->Kept()) {
            render.windowWidth = kept->width;
            render.windowHeight = kept->height;
        }
    }
    std::string error;
    backend_ = Engine::SdlRenderBackend::Create(render, &error);
    if (!backend_) {
        Log::Error("cannot start the renderer: " + error);
        return false;
    }
    if (desktop_) desktop_->Restore(backend_->window());
    world_ = std::make_unique<Engine::World>(options_.seed);
    world_->System<Engine::RenderSystem>().SetBackend(backend_);
    // Headless runs keep the silent mixer, whose clock makes them repeatable.
    if (!options_.headless || options_.soundDevice) UseSoundDevice();
    input_ = std::make_unique<Engine::SdlInput>(*world_);
    return SetUpScene();
}

void Application::UseSoundDevice() {
    std::string error;
    std::shared_ptr<Engine::SdlAudioBackend> sound = Engine::SdlAudioBackend::Create(&error);
    if (!sound) {
        Log::Error("playing without sound: " + error);
        return;
    }
    Log::Info("sound through SDL's " + sound->driver() + " driver");
    world_->System<Engine::AudioSystem>().SetBackend(std::move(sound));
}

bool Application::SetUpScene() {
    const auto& hook = ScriptHooks::instance().setUpScene;
    if (!hook) {
        PlaceholderScene::Build();
        return true;
    }
    std::string error;
    if (hook(options_, error)) return true;
    Log::Error("cannot set up the scene: " + error);
    return false;
}

int Application::RunScript(Script script) {
    // Nobody sees a headless frame: the runner draws only those it saves.
    world_->System<Engine::RenderSystem>().SetDrawing(false);
    ScriptRunOptions run;
    run.maxSeconds = options_.maxSeconds;
    run.finalScreenshot = options_.screenshot;
    return ScriptRunner(*world_, std::move(script), std::move(run)).Run();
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
        if (render.screenshotResult() != true) return ExitCode::kFailed;  // the renderer said why
        Log::Info("saved " + options_.screenshot);
    }
    return ExitCode::kOk;
}

int Application::RunWindowed() {
    auto& render = world_->System<Engine::RenderSystem>();
    render.SetSkipUnchanged(true);
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 previous = SDL_GetPerformanceCounter();
    Uint64 due = previous;  // when the frame under way was due to start
    const auto& lifecycle = world_->System<Engine::AppLifecycle>();
    bool running = true;
    while (running) {
        SDL_Event event;
        const bool visible = WindowVisible();
        // Nobody sees a hidden window: instead of frames, wait for an event
        // (it coming back, a quit), waking now and then for the game's own
        // queue of outside callbacks.
        if (!visible && SDL_WaitEventTimeout(&event, kHiddenWakeMs)) running = Handle(event) && running;
        while (SDL_PollEvent(&event)) running = Handle(event) && running;
        if (!running || lifecycle.quitRequested()) break;

        const Uint64 frameStart = SDL_GetPerformanceCounter();
        render.SetDrawing(visible && WindowVisible());
        // Minimised, hidden or in the background the game stands still:
        // frames go on but no game or real time passes in them.
        const double elapsed = static_cast<double>(frameStart - previous) / static_cast<double>(frequency);
        world_->Tick(desktop_->Suspended() || !visible ? 0.0 : elapsed);
        previous = frameStart;
        if (!visible) continue;  // the wait paced the frame

        // Vsync paces most displays; the cap covers the rest, and a frame
        // that drew nothing (nothing seen changed) is paced by it alone. Each
        // frame is due one period after the last one was, so waits in whole
        // milliseconds keep the rate asked for; a late frame starts the count
        // anew instead of hurrying to catch up.
        const auto period = static_cast<Uint64>(WindowFrameSeconds() * static_cast<double>(frequency));
        due = std::max(due + period, SDL_GetPerformanceCounter());
        running = WaitForFrameEnd(due);
    }
    desktop_->Save(backend_->window());
    Log::Info("frames drawn " + std::to_string(render.framesDrawn()) + ", left undrawn as unchanged " +
              std::to_string(render.framesUnchanged()));
    return ExitCode::kOk;
}

bool Application::WaitForFrameEnd(Uint64 deadline) {
    // Events are handled as they come rather than after a blind sleep, and
    // the next frame starts at its time.
    const Uint64 ticksPerMs = std::max<Uint64>(SDL_GetPerformanceFrequency() / 1000, 1);
    bool running = true;
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return running;
        const auto ms = static_cast<int>((deadline - now + ticksPerMs - 1) / ticksPerMs);  // not a spin of 0 ms
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms)) running = Handle(event) && running;
    }
}

bool Application::Handle(const SDL_Event& event) {
    // Shown, exposed, resized, restored: the window's picture may be gone.
    if (event.type == SDL_WINDOWEVENT) world_->System<Engine::RenderSystem>().Invalidate();
    if (desktop_ && desktop_->Handle(backend_->window(), event)) return true;
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            break;
        default:
            break;
    }
    // Pointer, back key, wheel, focus and pause events go to the engine's input. SDL already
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
