/*
 * Keeps a window's place across runs and tracks whether it is minimised or out of focus. The
 * constructor loads the kept placement, Restore applies it once the window exists, Handle follows
 * the window's events, and Save writes the result. They share `windowed_`, which is updated only
 * while the window is in its plain state, so there is always a normal size to return to from
 * fullscreen.
 */
#include "app/DesktopWindow.h"

#include <SDL.h>

namespace App {

namespace {

// SDL's desktop fullscreen flag contains this bit, so both kinds of fullscreen count.
bool IsFullscreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }

// Some display still shows a good part of the rectangle (a monitor may have gone since).
bool OnADisplay(const Engine::WindowPlacement& p) {
    const SDL_Rect wanted{p.x, p.y, p.width, p.height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds, overlap;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        // At least 64 by 64 pixels must show on one display. A window at x 1880 on a single 1920
        // wide display shows only 40 columns and is not moved there.
        if (SDL_IntersectRect(&wanted, &bounds, &overlap) && overlap.w >= 64 && overlap.h >= 64) return true;
    }
    return false;
}

}  // namespace

// `kept_` is loaded from `file_`, so `file_` must stay declared first in the class.
DesktopWindow::DesktopWindow(std::filesystem::path placementFile)
    : file_(std::move(placementFile)), kept_(Engine::WindowPlacement::Load(file_)) {}

void DesktopWindow::Restore(SDL_Window* window) {
    if (kept_ && OnADisplay(*kept_)) {
        SDL_SetWindowSize(window, kept_->width, kept_->height);
        SDL_SetWindowPosition(window, kept_->x, kept_->y);
    }
    // Must come before the switch to fullscreen, so that leaving it later has a place to go back
    // to.
    RememberWindowed(window);
    if (kept_ && kept_->fullscreen) ToggleFullscreen(window);
}

bool DesktopWindow::Handle(SDL_Window* window, const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        // Holding the key down sends repeats; they are swallowed, or the window would flicker
        // between both modes.
        if (event.key.repeat == 0) ToggleFullscreen(window);
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: RememberWindowed(window); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        default: break;
    }
    // Window events are noted but not claimed, so the caller still sees them, a close among them.
    return false;
}

void DesktopWindow::ToggleFullscreen(SDL_Window* window) {
    const bool leaving = IsFullscreen(window);
    if (!leaving) RememberWindowed(window);
    SDL_SetWindowFullscreen(window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (leaving && haveWindowed_) {
        SDL_SetWindowSize(window, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
    }
}

void DesktopWindow::RememberWindowed(SDL_Window* window) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    // In these states the position and size are not the ones to come back to, so the earlier ones
    // stay.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.width, &windowed_.height);
    haveWindowed_ = windowed_.width > 0 && windowed_.height > 0;
}

void DesktopWindow::Save(SDL_Window* window) {
    RememberWindowed(window);
    // With no plain place ever seen, the file is left as it was.
    if (!haveWindowed_) return;
    Engine::WindowPlacement placement = windowed_;
    placement.fullscreen = IsFullscreen(window);
    placement.Save(file_);
}

}  // namespace App
