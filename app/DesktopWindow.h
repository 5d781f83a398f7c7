#pragma once

#include <filesystem>
#include <optional>

#include "engine/platform/WindowPlacement.h"

struct SDL_Window;
union SDL_Event;

namespace App {

// The habits of a desktop window around the game's frame: it opens where
// and as large as it was last time, F11 toggles fullscreen, and it tells
// the loop when the game should stand still (minimised or in the background).
class DesktopWindow final {
public:
    explicit DesktopWindow(std::filesystem::path placementFile);

    // The size to create the window with, when one was kept.
    std::optional<Engine::WindowPlacement> Kept() const { return kept_; }
    // Moves the window where it was kept (when still on a display) and into
    // fullscreen when it was.
    void Restore(SDL_Window* window);
    // True when the event was one of its own (F11).
    bool Handle(SDL_Window* window, const SDL_Event& event);
    // Minimised or without focus: game time stops.
    bool Suspended() const { return minimised_ || !focused_; }
    // Writes where the window is now (its place before fullscreen, when in it).
    void Save(SDL_Window* window);

private:
    void ToggleFullscreen(SDL_Window* window);
    void RememberWindowed(SDL_Window* window);

    std::filesystem::path file_;
    std::optional<Engine::WindowPlacement> kept_;
    Engine::WindowPlacement windowed_;  // the last place out of fullscreen
    bool haveWindowed_ = false;
    bool minimised_ = false;
    bool focused_ = true;
};

}  // namespace App
