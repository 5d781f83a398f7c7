/*
 * Finds objects by name or path inside one template's tree, and runs the lookups put off until
 * that tree was built.
 */
#include "engine/core/TemplateContext.h"

#include "engine/core/GameObject.h"

namespace Engine {

namespace {
GameObject* FindByName(GameObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    for (size_t i = 0; i < object.transform().childCount(); ++i) {
        if (GameObject* found = FindByName(object.transform().GetChild(i).gameObject(), name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* TemplateContext::FindObject(const std::string& nameOrPath) const {
    if (!root_ || nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string::npos) {
        Transform* found = root_->transform().Find(nameOrPath);
        return found ? &found->gameObject() : nullptr;
    }
    return FindByName(*root_, nameOrPath);
}

bool TemplateContext::ResolveAll(std::string& error) {
    // Moved out first, so a resolver that defers more work appends to a fresh list, not the one
    // being walked; that work waits for another call.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& resolve : pending) {
        if (!resolve(*this, error)) return false;
    }
    return true;
}

}  // namespace Engine
