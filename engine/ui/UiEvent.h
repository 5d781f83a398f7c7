#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// A list of callbacks without arguments, like a button's onClick. A
// listener added with an owner is skipped (and dropped) once the owner is
// destroyed, so a destroyed popup's handler is never called.
class UiEvent final {
public:
    using Callback = std::function<void()>;
    using ListenerId = int;

    ListenerId AddListener(Callback callback);
    ListenerId AddListener(const Object* owner, Callback callback);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    size_t listenerCount() const;

    // Calls every listener in the order added. Listeners added or removed
    // during the call take effect from the next Invoke.
    void Invoke();

private:
    struct Listener {
        ListenerId id;
        bool owned;
        std::weak_ptr<const void> owner;
        Callback callback;
    };
    std::vector<Listener> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace Engine
