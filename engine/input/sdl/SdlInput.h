#pragma once

#include <cstdint>
#include <optional>

#include "engine/input/sdl/SdlScreenMapping.h"

union SDL_Event;

namespace Engine {

class World;

// Turns SDL events into the engine's pointer input and application focus and
// pause. The left mouse button and the first finger down both drive the single
// pointer; further fingers are ignored, as are the events SDL synthesises from
// one kind for the other (touch-as-mouse, mouse-as-touch).
class SdlInput final {
public:
    explicit SdlInput(World& world) : world_(world) {}

    // True when the event was one this class acts on.
    bool Feed(const SDL_Event& event, const SdlScreenMapping& mapping);

private:
    bool FeedWindow(const SDL_Event& event);
    void SetPaused(bool paused);

    World& world_;
    // Whoever pressed first drives the pointer until it lets go.
    std::optional<int64_t> finger_;  // SDL finger id
    bool mouseHeld_ = false;
    bool paused_ = false;
};

}  // namespace Engine
