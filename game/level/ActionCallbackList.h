#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "game/core/Callback.h"

namespace Halvex::Plink {

class ActionController;

// An editor-bound callback list: what runs when a node's action is over, or
// when a level starts. Templates write it as the names (or "a/b" paths) of
// the nodes whose OnAction it calls, e.g. "CallBackEvent": ["Walk", "Door/Open"];
// code may add plain calls too, which templates do not save.
class ActionCallbackList final {
public:
    std::vector<Engine::Weak<ActionController>> targets;

    void AddListener(Callback call);
    void RemoveAllListeners() { calls_.clear(); }

    // Something to call: a live target or a plain call.
    bool IsSet() const;
    // Each live target's OnAction in list order, then each plain call. The
    // list may change while it runs; this run goes over the list as it was.
    void Invoke() const;

private:
    std::vector<Callback> calls_;
};

}  // namespace Halvex::Plink
