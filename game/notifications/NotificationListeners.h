#pragma once

#include <functional>
#include <map>

namespace Halvex::Notifications {

// Listeners of one notification of the manager or platform, called in the
// order they were added; the token from Add removes the listener again.
template <class... Args>
class NotificationListeners final {
public:
    using Listener = std::function<void(Args...)>;
    using Token = int;

    Token Add(Listener listener) {
        listeners_[next_] = std::move(listener);
        return next_++;
    }
    void Remove(Token token) { listeners_.erase(token); }
    bool Empty() const { return listeners_.empty(); }
    // Over a copy, so a listener may add or remove listeners.
    void Raise(Args... args) const {
        const std::map<Token, Listener> listeners = listeners_;
        for (const auto& [token, listener] : listeners) listener(args...);
    }

private:
    std::map<Token, Listener> listeners_;
    Token next_ = 1;
};

}  // namespace Halvex::Notifications
