/*
 * Keeps the component types in one process-wide list, which Add fills and the lookups search from
 * the front, by name or by C++ type.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<ComponentType>& Types() {
    // Built on first use, so it exists however early the first registration comes.
    static std::vector<ComponentType> types;
    return types;
}
}  // namespace

void ComponentRegistry::Add(ComponentType type) {
    auto& types = Types();
    auto same = [&](const ComponentType& t) { return t.name == type.name; };
    if (auto it = std::find_if(types.begin(), types.end(), same); it != types.end()) {
        *it = std::move(type);  // registering twice replaces: start-up may run more than once in tests
    } else {
        types.push_back(std::move(type));
    }
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    for (const auto& t : Types()) {
        // Points into the vector, so it holds only until an Add makes the vector grow.
        if (t.name == name) return &t;
    }
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    for (const auto& t : Types()) {
        // If two names share a class, the one registered first is found.
        if (t.type == type) return &t;
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& t : Types()) names.push_back(t.name);
    return names;
}

}  // namespace Engine
