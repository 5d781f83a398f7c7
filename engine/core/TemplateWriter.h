#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"

namespace Engine {

class Component;
class GameObject;
struct ComponentType;

// Writes one tree as a template (Template::Save). In the edited form each
// member is compared with what the object starts from, the prefab it came
// from or a fresh object, and written only when it differs.
class TemplateWriter final {
public:
    explicit TemplateWriter(Template::SaveForm form) : form_(form) {}

    nlohmann::ordered_json Write(const GameObject& root) { return WriteObject(root, nullptr); }

private:
    using Json = nlohmann::ordered_json;

    // `base`: the expanded description this object starts from, or none.
    Json WriteObject(const GameObject& object, const Json* base);
    void WriteMembers(const GameObject& object, const Json* base, Json& out) const;
    Json WriteComponents(const GameObject& object, const Json* base);
    Json WriteComponent(const Component& component, const ComponentType& type, const Json* base);
    Json WriteChildren(const GameObject& object, const Json* base);
    // The prefab `use` as built, every field written; none when it no longer loads.
    const Json* PrefabBase(const std::string& use);
    // What a freshly made component of `type` writes.
    const Json& Defaults(const ComponentType& type);

    Template::SaveForm form_;
    std::map<std::string, Json> prefabs_;
    std::map<std::string, Json> defaults_;
};

}  // namespace Engine
