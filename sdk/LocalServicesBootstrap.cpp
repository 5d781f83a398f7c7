/*
 * Posts the stored status to the current world's queue, or calls back before returning when there
 * is no world.
 */
#include "sdk/LocalServicesBootstrap.h"

#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"

namespace Sdk {

void LocalServicesBootstrap::CheckAndFixDependenciesAsync(CheckDone done) {
    // A local copy, so the posted callback never reads `this`.
    const DependencyStatus status = status_;
    if (!Engine::World::HasCurrent()) {  // nothing runs frames: answer now
        if (done) done(status);
        return;
    }
    Engine::World::Current().System<Engine::MainThreadQueue>().Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

}  // namespace Sdk
