#pragma once

#include "engine/core/WorldSystem.h"

namespace Engine {

// The app leaving and re-entering the screen as a phone reports it, for the
// script runner ("app": "background"/"foreground") and tests. Going away:
// focus lost, then paused; coming back: unpaused, then focus gained. Repeats
// are ignored. Get it with World::Current().System<AppLifecycle>().
class AppLifecycle final : public WorldSystem {
public:
    void GoToBackground(World& world);
    void ReturnToForeground(World& world);
    bool inBackground() const { return inBackground_; }
    // The game asks the program to end (its quit question answered yes); the
    // program saves and ends after the frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool inBackground_ = false;
    bool quitRequested_ = false;
};

}  // namespace Engine
