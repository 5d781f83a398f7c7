#include "game/core/Signals.h"

#include <typeindex>
#include <unordered_map>

namespace Halvex::Plink {

namespace {

using Hub = std::unordered_map<std::type_index, std::unique_ptr<IQuibEvent>>;

// Never destroyed: listeners may still be removed by destructors of other
// statics at exit, and instances are meant to live until the process ends.
Hub& TheHub() {
    static Hub* hub = new Hub();
    return *hub;
}

}  // namespace

IQuibEvent& Signals::Find(const std::type_info& type, Factory make) {
    auto [it, inserted] = TheHub().try_emplace(std::type_index(type));
    if (inserted) {
        try {
            it->second = make();
        } catch (...) {
            TheHub().erase(it);  // leave no empty entry behind
            throw;
        }
    }
    return *it->second;
}

}  // namespace Halvex::Plink
