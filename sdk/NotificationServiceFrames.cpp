/*
 * Keeps a list of weakly held hooks without duplicates and calls the live ones each frame, in the
 * order they were added.
 */
#include "sdk/NotificationServiceFrames.h"

#include <algorithm>

namespace Sdk {

void NotificationServiceFrames::Watch(const std::shared_ptr<Hook>& hook) {
    if (!Watches(hook)) hooks_.push_back(hook);
}

bool NotificationServiceFrames::Watches(const std::shared_ptr<Hook>& hook) const {
    return std::any_of(hooks_.begin(), hooks_.end(), [&](const std::weak_ptr<Hook>& h) { return h.lock() == hook; });
}

void NotificationServiceFrames::BeginFrame(Engine::World&) {
    std::erase_if(hooks_, [](const std::weak_ptr<Hook>& h) { return h.expired(); });
    // A copy: a hook may start another service's watch.
    const std::vector<std::weak_ptr<Hook>> hooks = hooks_;
    for (const auto& weak : hooks) {
        // The lock keeps a hook alive through its own call; one released earlier in this loop is
        // skipped, and one added during it waits for the next frame.
        if (const std::shared_ptr<Hook> hook = weak.lock()) (*hook)();
    }
}

}  // namespace Sdk
