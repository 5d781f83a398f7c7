#pragma once

#include <functional>
#include <vector>

#include "game/core/Signals.h"

namespace Halvex::Plink {

// A component's bus listeners, added in its OnEnable and all removed by one
// call in its OnDisable:
//
//   void Menu::OnEnable() { bus.Subscribe<StartGamePlayEvent>(this, &Menu::StartGamePlay); }
//   void Menu::OnDisable() { bus.UnsubscribeAll(); }
//
// Events live as long as the process (Signals), so nothing needs caching;
// listeners are held weakly, so one left behind by a destroyed target is
// never called. A copy starts empty: a cloned component subscribes for itself, and must
// never remove what its original added.
class BusSubscriptions final {
public:
    BusSubscriptions() = default;
    BusSubscriptions(const BusSubscriptions&) {}
    BusSubscriptions& operator=(const BusSubscriptions&) { return *this; }

    template <class Event, class C, class M>
    void Subscribe(C* target, M method) {
        Event& event = Signals::Get<Event>();
        event.AddListener(target, method);
        removers_.push_back([&event, target, method] { event.RemoveListener(target, method); });
    }

    // Removes every listener added since the last call, last added first.
    void UnsubscribeAll() {
        while (!removers_.empty()) {
            const std::function<void()> remove = std::move(removers_.back());
            removers_.pop_back();
            remove();
        }
    }

    bool empty() const { return removers_.empty(); }

private:
    std::vector<std::function<void()>> removers_;
};

}  // namespace Halvex::Plink
