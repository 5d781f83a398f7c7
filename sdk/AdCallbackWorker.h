#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/platform/MainThreadQueue.h"

namespace Sdk {

// The ad networks' own thread, which answers their callbacks as a phone's
// SDK does: off the main thread, into the main-thread queue. Hand waits
// until the callback is queued, so a seeded run queues it on the same frame
// every time.
class AdCallbackWorker final {
public:
    AdCallbackWorker() = default;
    AdCallbackWorker(const AdCallbackWorker&) = delete;
    AdCallbackWorker& operator=(const AdCallbackWorker&) = delete;
    ~AdCallbackWorker();

    void Hand(const Engine::MainThreadQueue::Poster& poster, std::function<void()> callback);

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    std::function<void()> job_;
    bool stopping_ = false;
};

}  // namespace Sdk
