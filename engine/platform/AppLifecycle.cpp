/*
 * Passes each real change between background and foreground on to the world once, guarded by one
 * flag.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/core/World.h"

namespace Engine {

void AppLifecycle::GoToBackground(World& world) {
    if (inBackground_) return;
    // Set first, so a repeat during the calls below is ignored too.
    inBackground_ = true;
    world.SetApplicationFocus(false);
    world.SetApplicationPause(true);
}

void AppLifecycle::ReturnToForeground(World& world) {
    if (!inBackground_) return;
    inBackground_ = false;
    world.SetApplicationPause(false);
    world.SetApplicationFocus(true);
}

}  // namespace Engine
