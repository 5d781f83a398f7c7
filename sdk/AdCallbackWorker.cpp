/*
 * Passes one callback at a time to a thread that starts on the first Hand. A filled job_ means the
 * slot is taken, and the one condition variable signals both ways: work for Loop, and completion
 * for Hand.
 */
#include "sdk/AdCallbackWorker.h"

#include <utility>

namespace Sdk {

AdCallbackWorker::~AdCallbackWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AdCallbackWorker::Hand(const Engine::MainThreadQueue::Poster& poster, std::function<void()> callback) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    job_ = [poster, callback = std::move(callback)]() mutable { poster.Post(std::move(callback)); };
    changed_.notify_all();
    // Waiting releases the mutex, which Loop needs to take the job.
    changed_.wait(lock, [this] { return !job_; });
}

void AdCallbackWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || job_; });
        if (stopping_) return;
        job_();
        job_ = nullptr;
        changed_.notify_all();
    }
}

}  // namespace Sdk
