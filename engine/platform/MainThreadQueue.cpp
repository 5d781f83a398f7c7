#include "engine/platform/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

struct MainThreadQueue::Shared {
    std::mutex mutex;
    std::vector<Callback> callbacks;
    bool open = true;
};

void MainThreadQueue::Poster::Post(Callback callback) const {
    if (!shared_ || !callback) return;
    std::lock_guard lock(shared_->mutex);
    if (shared_->open) shared_->callbacks.push_back(std::move(callback));
}

MainThreadQueue::MainThreadQueue() : shared_(std::make_shared<Shared>()) {}

MainThreadQueue::~MainThreadQueue() {
    // Callbacks still waiting belong to a run that is over; workers that post
    // later find the queue closed.
    std::vector<Callback> dropped;
    std::lock_guard lock(shared_->mutex);
    shared_->open = false;
    dropped.swap(shared_->callbacks);
}

void MainThreadQueue::Post(Callback callback) { poster().Post(std::move(callback)); }

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->callbacks.size();
}

void MainThreadQueue::Drain() {
    std::vector<Callback> batch;
    {
        std::lock_guard lock(shared_->mutex);
        batch.swap(shared_->callbacks);
    }
    for (Callback& callback : batch) {
        // A failing service callback must not take the frame down with it.
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error(std::string("a main-thread callback failed: ") + error.what());
        } catch (...) {
            Log::Error("a main-thread callback failed");
        }
    }
}

}  // namespace Engine
