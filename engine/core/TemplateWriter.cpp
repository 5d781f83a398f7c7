/*
 * Writes an object tree back as JSON by walking it depth first and comparing each object with a
 * base description. The base is the matching part of a prefab, or none, in which case plain
 * defaults serve. Components are matched to the base by type and order, children by name. Prefab
 * bases come from building the prefab and writing it in the expanded form, so both sides of a
 * comparison pass through the same field writers. Those bases and the component defaults are kept
 * for the writer's lifetime.
 */
#include "engine/core/TemplateWriter.h"

#include <typeindex>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/PrefabLibrary.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// What a member left out of a description means; used wherever the base has no value of its own.
const Json& ObjectDefaults() {
    static const Json defaults = {{"active", true},
                                  {"tag", "Untagged"},
                                  {"position", FieldCodec<Vec3>::Write(Vec3{})},
                                  {"rotation", FieldCodec<Vec3>::Write(Vec3{})},
                                  {"scale", FieldCodec<Vec3>::Write(Vec3::One())}};
    return defaults;
}

// The `index`-th component of `type` in a description's components.
const Json* NthOfType(const Json* description, const std::string& type, size_t index) {
    if (!description || !description->contains("components")) return nullptr;
    for (const Json& component : (*description)["components"]) {
        if (component.value("type", "") == type && index-- == 0) return &component;
    }
    return nullptr;
}

// With several children of one name the first is returned, so each of them is compared with that
// same entry.
const Json* ChildNamed(const Json* description, const std::string& name) {
    if (!description || !description->contains("children")) return nullptr;
    for (const Json& child : (*description)["children"]) {
        if (child.value("name", "") == name) return &child;
    }
    return nullptr;
}

}  // namespace

Json TemplateWriter::WriteObject(const GameObject& object, const Json* base) {
    Json out;
    out["name"] = object.name();
    // An object looks for its own prefab only when no base was handed down. If the prefab no
    // longer loads, `base` stays null, no "use" is written and the object is saved in full against
    // the defaults.
    if (form_ == Template::SaveForm::Edited && !base && !object.prefab().empty()) {
        base = PrefabBase(object.prefab());
        if (base) out["use"] = object.prefab();
    }
    WriteMembers(object, base, out);
    Json components = WriteComponents(object, base);
    // The expanded form keeps even empty arrays, so its descriptions have every member.
    if (!components.empty() || form_ == Template::SaveForm::Expanded) out["components"] = std::move(components);
    Json children = WriteChildren(object, base);
    if (!children.empty() || form_ == Template::SaveForm::Expanded) out["children"] = std::move(children);
    return out;
}

void TemplateWriter::WriteMembers(const GameObject& object, const Json* base, Json& out) const {
    const Transform& t = object.transform();
    const Json values = {{"active", object.activeSelf()},
                         {"tag", object.tag()},
                         {"position", FieldCodec<Vec3>::Write(t.localPosition())},
                         {"rotation", FieldCodec<Vec3>::Write(t.localEulerAngles())},
                         {"scale", FieldCodec<Vec3>::Write(t.localScale())}};
    for (auto it = values.begin(); it != values.end(); ++it) {
        // The choice is made per member: a base without "tag" is compared with "Untagged" for that
        // one and with its own values for the others.
        const Json& from = base && base->contains(it.key()) ? (*base)[it.key()] : ObjectDefaults()[it.key()];
        if (form_ == Template::SaveForm::Expanded || *it != from) out[it.key()] = *it;
    }
}

Json TemplateWriter::WriteComponents(const GameObject& object, const Json* base) {
    struct Written {
        Json description;
        bool fromBase;
    };
    std::vector<Written> written;
    std::map<std::string, size_t> seen;
    for (const auto& component : object.components()) {
        const ComponentType* type = ComponentRegistry::Find(std::type_index(typeid(*component)));
        if (!type) continue;  // engine-made helpers that no template names
        // The counter pairs the second collider here with the second collider in the base. A
        // component beyond the base's count gets null and is written against its type's defaults.
        const Json* from = NthOfType(base, type->name, seen[type->name]++);
        written.push_back({WriteComponent(*component, *type, from), from != nullptr});
    }
    // A prefab's component with nothing changed is left out, unless a later
    // one of its type is written: they are matched by their order.
    Json out = Json::array();
    std::map<std::string, bool> laterWritten;
    std::vector<Json> kept;
    // Walked backwards so that each component knows whether a later one of its type is written. Of
    // two prefab colliders with only the second changed, the first is kept as a bare "type" to
    // hold its place; with only the first changed, the second is left out.
    for (auto it = written.rbegin(); it != written.rend(); ++it) {
        const std::string type = it->description["type"].get<std::string>();
        // Size 1 means that only "type" was written. Without a base that still describes an added
        // component, so it has to stay.
        const bool unchanged = it->fromBase && it->description.size() == 1;
        if (unchanged && !laterWritten[type] && form_ == Template::SaveForm::Edited) continue;
        laterWritten[type] = true;
        kept.push_back(std::move(it->description));
    }
    // The list was gathered from the back; this restores the object's order.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) out.push_back(std::move(*it));
    return out;
}

Json TemplateWriter::WriteComponent(const Component& component, const ComponentType& type, const Json* base) {
    Json out;
    out["type"] = type.name;
    const Json& from = base ? *base : Defaults(type);
    const bool everything = form_ == Template::SaveForm::Expanded;
    // A base that does not mention "enabled" counts as enabled.
    if (everything || component.enabled() != from.value("enabled", true)) out["enabled"] = component.enabled();
    Json fields = Json::object();
    for (const FieldInfo& field : type.fields) field.write(component, fields);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        // A field the base lacks is compared with the fresh component's value, which is what
        // loading would leave in it.
        const bool same = from.contains(it.key()) ? from[it.key()] == *it : Defaults(type)[it.key()] == *it;
        if (everything || !same) out[it.key()] = *it;
    }
    return out;
}

Json TemplateWriter::WriteChildren(const GameObject& object, const Json* base) {
    Json out = Json::array();
    const Transform& t = object.transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i).gameObject();
        const Json* from = ChildNamed(base, child.name());
        Json written = WriteObject(child, from);
        // Only "name" was written, so nothing differs from the base. A child without a base is
        // written even then, since nothing else would create it.
        if (from && written.size() == 1 && form_ == Template::SaveForm::Edited) continue;  // as the prefab has it
        out.push_back(std::move(written));
    }
    return out;
}

// The pointer stays valid while further prefabs are added, because map nodes do not move; callers
// hold it while nested objects load prefabs of their own.
const Json* TemplateWriter::PrefabBase(const std::string& use) {
    if (auto it = prefabs_.find(use); it != prefabs_.end()) return &it->second;
    std::string error;
    std::optional<Json> description = PrefabLibrary::Find(use, error);
    // Built under an inactive holder, so that nothing of it wakes.
    GameObject* holder = description ? GameObject::Create("PrefabHolder") : nullptr;
    if (holder) holder->SetActive(false);
    GameObject* built = holder ? Template::Instantiate(*description, &holder->transform(), &error) : nullptr;
    if (holder) {
        // Written out before the holder is destroyed, as the built tree goes with it. The expanded
        // form never asks for a prefab base, so this inner writer does not come back here.
        if (built) prefabs_[use] = TemplateWriter(Template::SaveForm::Expanded).Write(*built);
        holder->DestroyNow();
    }
    if (!built) {
        Log::Error("saving an object of " + use + " in full: " + error);
        return nullptr;
    }
    return &prefabs_[use];
}

// Learns the defaults by writing out a throwaway component, once per type name, so they follow the
// code that sets them.
const Json& TemplateWriter::Defaults(const ComponentType& type) {
    if (auto it = defaults_.find(type.name); it != defaults_.end()) return it->second;
    const std::unique_ptr<Component> fresh = type.create();
    Json fields = Json::object();
    for (const FieldInfo& field : type.fields) field.write(*fresh, fields);
    return defaults_[type.name] = std::move(fields);
}

}  // namespace Engine
