/*
 * Keeps callbacks in the order added and calls them on Invoke, which first drops those whose owner
 * is gone.
 */
#include "engine/ui/UiEvent.h"

#include <algorithm>

namespace Engine {

// Ids count up from 1 and are not reused after a removal.
UiEvent::ListenerId UiEvent::AddListener(Callback callback) {
    listeners_.push_back({nextId_, false, {}, std::move(callback)});
    return nextId_++;
}

UiEvent::ListenerId UiEvent::AddListener(const Object* owner, Callback callback) {
    // Without an owner the listener stays until it is removed.
    if (!owner) return AddListener(std::move(callback));
    listeners_.push_back({nextId_, true, owner->LifeMark(), std::move(callback)});
    return nextId_++;
}

void UiEvent::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void UiEvent::RemoveAllListeners() { listeners_.clear(); }

size_t UiEvent::listenerCount() const { return listeners_.size(); }

void UiEvent::Invoke() {
    std::erase_if(listeners_, [](const Listener& l) { return l.owned && l.owner.expired(); });
    // A copy: a listener may remove listeners, or destroy the button that owns this list.
    std::vector<Listener> calling = listeners_;
    for (const Listener& l : calling) {
        // Catches an owner destroyed by an earlier listener of this same round.
        if (l.owned && l.owner.expired()) continue;
        if (l.callback) l.callback();
    }
}

}  // namespace Engine
