/*
 * Turns template JSON into live object trees. Text is parsed and its prefabs are expanded, both
 * through process-wide caches, then the tree is built depth first under an inactive root. Name
 * references are resolved after the last object exists, and only then does the root get its active
 * state. Errors travel up as text, gaining the object's name at each level, and the outermost
 * build destroys the partial tree once. Saving hands the tree to a TemplateWriter.
 */
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/BoundedJson.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/core/SharedCache.h"
#include "engine/core/TemplateWriter.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

// A missing key counts as success and leaves `out` as it was, so callers preload it with the value
// to keep.
bool ReadVec3(const Json& object, const char* key, Vec3& out, TemplateContext& ctx, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!FieldCodec<Vec3>::Read(*it, out, ctx, error)) return (error = std::string(key) + ": " + error, false);
    return true;
}

// The component is attached only after everything in its description has been accepted; on an
// error it is still owned here and goes away with the return.
bool ReadComponent(const Json& description, GameObject& object, TemplateContext& ctx, std::string& error) {
    if (!description.is_object() || !description.contains("type") || !description["type"].is_string()) {
        error = "a component needs a \"type\"";
        return false;
    }
    const std::string typeName = description["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) return (error = "unknown component type \"" + typeName + "\"", false);
    auto component = type->create();
    // Fields are read in the order the type lists them, not the order in the JSON, so a reader can
    // count on earlier fields being set.
    for (const FieldInfo& field : type->fields) {
        auto it = description.find(field.name);
        if (it == description.end()) continue;
        if (!field.read(*component, *it, ctx, error)) {
            error = typeName + "." + field.name + ": " + error;
            return false;
        }
    }
    // The loop above looks up known names only, so this second pass catches the rest: a misspelt
    // "sizee" is reported as an unknown field instead of silently leaving the default.
    for (auto it = description.begin(); it != description.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        bool known = false;
        for (const FieldInfo& field : type->fields) known = known || field.name == it.key();
        if (!known) return (error = typeName + ": unknown field \"" + it.key() + "\"", false);
    }
    // Set before attaching, so the object receives the component with its enabled state already in
    // place.
    if (auto it = description.find("enabled"); it != description.end()) {
        if (!it->is_boolean()) return (error = typeName + ".enabled: expected true or false", false);
        component->SetEnabled(it->get<bool>());
    }
    object.AttachComponent(std::move(component));
    return true;
}

// Fills `object` from an already expanded description and recurses into its children. It cleans
// nothing up on failure: the caller that made the root destroys the whole tree.
bool Build(const Json& description, GameObject& object, TemplateContext& ctx, std::string& error) {
    // The prefab's content is already merged in by now; the name is only recorded, and
    // TemplateWriter later reads it to write "use" again.
    if (auto it = description.find("use"); it != description.end() && it->is_string()) {
        object.SetPrefab(it->get<std::string>());
    }
    if (auto it = description.find("tag"); it != description.end()) {
        if (!it->is_string()) return (error = "tag: expected a text", false);
        object.SetTag(it->get<std::string>());
    }
    // Start from the current values so that a vector left out of the description keeps them.
    Vec3 position = object.transform().localPosition();
    Vec3 rotation = object.transform().localEulerAngles();
    Vec3 scale = object.transform().localScale();
    // All three vectors are read before the first is applied, so a bad one leaves the transform
    // untouched.
    if (!ReadVec3(description, "position", position, ctx, error) ||
        !ReadVec3(description, "rotation", rotation, ctx, error) || !ReadVec3(description, "scale", scale, ctx, error)) {
        return false;
    }
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(rotation);
    object.transform().SetLocalScale(scale);
    if (auto it = description.find("components"); it != description.end()) {
        if (!it->is_array()) return (error = "components: expected an array", false);
        for (const Json& component : *it) {
            if (!ReadComponent(component, object, ctx, error)) return false;
        }
    }
    if (auto it = description.find("children"); it != description.end()) {
        if (!it->is_array()) return (error = "children: expected an array", false);
        for (const Json& child : *it) {
            if (!child.is_object() || !child.contains("name") || !child["name"].is_string()) {
                error = "every object needs a \"name\"";
                return false;
            }
            // The child hangs in the tree before its own description is read, so destroying the
            // root also removes a child that fails halfway.
            GameObject* built = GameObject::Create(child["name"].get<std::string>(), &object.transform());
            // Applied before the child's components are attached, so they join an object whose own
            // active state is settled.
            if (auto active = child.find("active"); active != child.end()) {
                if (!active->is_boolean()) return (error = built->name() + ".active: expected true or false", false);
                built->SetActive(active->get<bool>());
            }
            if (!Build(child, *built, ctx, error)) {
                // Each level puts its name in front. A bad tag on Door under Level1 starts as
                // "tag: expected a text", becomes "Door/tag: ..." here and "Level1: Door/tag: ..."
                // in BuildExpanded.
                error = built->name() + "/" + error;
                return false;
            }
        }
    }
    return true;
}

// Both pointers may be null: there is no partial tree before the root is created, and a caller may
// not want the message.
void Fail(GameObject* partial, std::string* error, const std::string& message) {
    if (partial) partial->DestroyNow();
    if (error) *error = message;
}

}  // namespace

namespace {

// Expects a description whose prefabs are already put in; it does no expansion itself.
GameObject* BuildExpanded(const Json& description, Transform* parent, std::string* error) {
    if (!description.is_object() || !description.contains("name") || !description["name"].is_string()) {
        Fail(nullptr, error, "a template is an object with a \"name\"");
        return nullptr;
    }
    // Built inactive so that nothing wakes before the tree and its references are complete.
    GameObject* root = GameObject::Create(description["name"].get<std::string>(), parent);
    root->SetActive(false);
    TemplateContext ctx(root);
    std::string message;
    // References are resolved only if the whole tree was built, since a name may belong to an
    // object that comes later in the JSON.
    if (!Build(description, *root, ctx, message) || !ctx.ResolveAll(message)) {
        // The message is assembled before Fail runs, while the root still has a name to read.
        Fail(root, error, root->name() + ": " + message);
        return nullptr;
    }
    bool active = true;
    if (auto it = description.find("active"); it != description.end() && it->is_boolean()) active = it->get<bool>();
    // The tree is complete here, so this is the first moment at which its components may wake.
    root->SetActive(active);
    return root;
}

}  // namespace

// The uncached way in, for JSON that has no source text to serve as a cache key.
GameObject* Template::Instantiate(const Json& written, Transform* parent, std::string* error) {
    Json description;
    std::string expandError;
    if (!PrefabLibrary::Expand(written, description, expandError)) {
        // The name is prefixed only if it is a text; `written` may be malformed in just that
        // respect.
        const bool named = written.is_object() && written.contains("name") && written["name"].is_string();
        Fail(nullptr, error, named ? written["name"].get<std::string>() + ": " + expandError : expandError);
        return nullptr;
    }
    return BuildExpanded(description, parent, error);
}

namespace {

// Template texts parsed, and with their prefabs put in, for the whole
// process: a level played again (each attempt of a checker or solver) is not
// parsed again. The expansions are keyed by the prefabs read too, so one is
// always what PrefabLibrary::Expand would give now.
SharedCache<std::string, Json>& TemplateParses() {
    // With 64 texts held, storing another empties the cache first. Trees being built from an older
    // entry are unaffected, as they hold their own shared pointer.
    static SharedCache<std::string, Json> parses(64);  // a game has a few dozen templates
    return parses;
}

SharedCache<std::string, Json>& TemplateExpansions() {
    static SharedCache<std::string, Json> expansions(64);
    return expansions;
}

// `problem` is set only when the parse really runs. That suffices because a failed parse gives
// null, which the cache does not keep, so a bad text is parsed and explained again on each call.
std::shared_ptr<const Json> ParseShared(std::string_view text, std::string& problem) {
    return TemplateParses().Get(text, [&]() -> std::shared_ptr<const Json> {
        std::optional<Json> description = BoundedJson::Parse<Json>(text, problem);
        return description ? std::make_shared<const Json>(std::move(*description)) : nullptr;
    });
}

// Null when the text does not expand; Instantiate then says why.
std::shared_ptr<const Json> ExpandShared(std::string_view text, const Json& written) {
    // The newline ends the version number, so version 1 with a text starting with "2" cannot share
    // a key with version 12. A new version makes new keys, and the old entries stay until the
    // cache is emptied.
    const std::string key = std::to_string(PrefabLibrary::Version()) + '\n' + std::string(text);
    return TemplateExpansions().Get(key, [&]() -> std::shared_ptr<const Json> {
        Json description;
        std::string problem;
        if (!PrefabLibrary::Expand(written, description, problem)) return nullptr;
        return std::make_shared<const Json>(std::move(description));
    });
}

}  // namespace

GameObject* Template::InstantiateText(std::string_view text, Transform* parent, std::string* error) {
    std::string problem;
    const std::shared_ptr<const Json> description = ParseShared(text, problem);
    if (!description) {
        // "not valid JSON" first: callers and authors look for those words.
        Fail(nullptr, error, "not valid JSON: the text " + problem);
        return nullptr;
    }
    // The shared pointer keeps the description alive throughout the build, even if the cache is
    // emptied meanwhile.
    if (const std::shared_ptr<const Json> expanded = ExpandShared(text, *description)) {
        return BuildExpanded(*expanded, parent, error);
    }
    // Expands once more without the cache, because ExpandShared drops its message and this call
    // reports it.
    return Instantiate(*description, parent, error);
}

// One writer per save: the prefabs and defaults it remembers last for this call only.
Json Template::Save(const GameObject& root, SaveForm form) {
    TemplateWriter writer(form);
    return writer.Write(root);
}

}  // namespace Engine
