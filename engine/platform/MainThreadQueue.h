#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/WorldSystem.h"

namespace Engine {

// Callbacks of outside services that finish on another thread are posted here
// and run on the main thread at the start of the next frame, in posting order.
// Get it on the main thread with World::Current().System<MainThreadQueue>()
// (World::System is not thread-safe); a worker thread keeps a Poster instead.
class MainThreadQueue final : public WorldSystem {
public:
    using Callback = std::function<void()>;
    struct Shared;

    // A handle that another thread may keep and use at any time. Posting
    // through it after the world has ended drops the callback.
    class Poster {
    public:
        void Post(Callback callback) const;

    private:
        friend class MainThreadQueue;
        explicit Poster(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
        std::shared_ptr<Shared> shared_;
    };

    MainThreadQueue();
    ~MainThreadQueue() override;

    void Post(Callback callback);  // thread-safe
    Poster poster() const { return Poster(shared_); }
    size_t pending() const;

    // Runs the callbacks posted before this call. Those they post wait for the
    // next frame, so a callback that re-posts itself cannot stall a frame.
    void Drain();
    void BeginFrame(World&) override { Drain(); }

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace Engine
