#pragma once

#include <cstdint>
#include <memory>

#include "app/CommandLine.h"
#include "app/Script.h"

union SDL_Event;

namespace Engine {
class DataFolderLock;
class SdlInput;
class SdlRenderBackend;
class World;
}  // namespace Engine

namespace App {

class DesktopWindow;

// The program: one engine world drawn by the SDL backend, either in a
// resizable portrait window until it is closed or the game asks to quit
// (both save first), or headless for a fixed number of frames or through a
// script (see ScriptRunner).
class Application final {
public:
    explicit Application(LaunchOptions options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // The process exit code (see ExitCode).
    int Run();

    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr int kHiddenWakeMs = 100;  // a hidden window's frame: no drawing, no game time

private:
    // Applies what must hold before anything reads it: the data folder, the trace.
    bool PrepareProcess();
    // The game's runs hold the data folder, so a second copy cannot share the save.
    bool LockDataFolder();
    bool Start();
    // The run's first scene: the game's (ScriptHooks::setUpScene) or the placeholder.
    bool SetUpScene();
    void UseSoundDevice();  // the SDL mixer, else silence with a message
    int RunWindowed();
    int RunHeadless();
    int RunScript(Script script);
    // Handles events until the performance counter reaches `deadline`; false when one asks to quit.
    bool WaitForFrameEnd(uint64_t deadline);
    // Handles one event; false when it asks the program to quit.
    bool Handle(const SDL_Event& event);
    bool WindowVisible() const;

    LaunchOptions options_;
    std::unique_ptr<Engine::World> world_;
    std::shared_ptr<Engine::SdlRenderBackend> backend_;
    std::unique_ptr<Engine::SdlInput> input_;
    std::unique_ptr<Engine::DataFolderLock> lock_;
    std::unique_ptr<DesktopWindow> desktop_;  // windowed runs
};

}  // namespace App
