#include "game/level/ActionCallbackList.h"

#include <utility>

#include "game/level/ActionController.h"

namespace Halvex::Plink {

void ActionCallbackList::AddListener(Callback call) {
    if (call) calls_.push_back(std::move(call));
}

bool ActionCallbackList::IsSet() const {
    for (const auto& target : targets) {
        if (target) return true;
    }
    return !calls_.empty();
}

void ActionCallbackList::Invoke() const {
    // Copies: a called node may rewire or destroy the node that owns this list.
    const std::vector<Engine::Weak<ActionController>> nodes = targets;
    const std::vector<Callback> calls = calls_;
    for (const auto& node : nodes) {
        if (node) node->OnAction();
    }
    for (const auto& call : calls) call();
}

}  // namespace Halvex::Plink
