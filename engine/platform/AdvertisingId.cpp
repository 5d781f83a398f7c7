/*
 * Counts each request made while a world is running, then has a short-lived worker thread post the
 * callback into that world's main-thread queue.
 */
#include "engine/platform/AdvertisingId.h"

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"

namespace Engine {

namespace {
struct AdIdState {
    int requests = 0;
    bool trackingEnabled = true;
};

AdIdState& AdIdStore() {
    static AdIdState state;
    return state;
}
}  // namespace

bool AdvertisingId::RequestAsync(Callback callback) {
    if (!World::HasCurrent()) {
        Log::Error("AdvertisingId::RequestAsync without a running world");
        return false;
    }
    AdIdState& s = AdIdStore();
    ++s.requests;
    // A request without a callback still counts but starts no thread.
    if (!callback) return true;
    // Poster and flag are taken on the calling thread, so the worker touches neither the world nor
    // the shared state, and a later SetTrackingEnabled does not alter a queued answer.
    MainThreadQueue::Poster poster = World::Current().System<MainThreadQueue>().poster();
    bool tracking = s.trackingEnabled;
    // The answer really crosses threads; joining keeps its frame the same on
    // every run, so traces stay reproducible.
    std::thread worker([poster, tracking, callback = std::move(callback)] {
        poster.Post([tracking, callback] { callback(kFakeId, tracking, ""); });
    });
    worker.join();
    return true;
}

void AdvertisingId::SetTrackingEnabled(bool enabled) { AdIdStore().trackingEnabled = enabled; }

int AdvertisingId::requestCount() { return AdIdStore().requests; }

void AdvertisingId::Reset() { AdIdStore() = AdIdState{}; }

}  // namespace Engine
