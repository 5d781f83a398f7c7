/*
 * Expands JSON object descriptions by putting the named prefab in place of a "use" and laying the
 * object's own members over it. Expand starts Resolve with an empty chain; Resolve hands an object
 * with "use" to ResolveUse, which loads that prefab, resolves it in turn and merges the object on
 * top, while other objects just have their children resolved. Parsed prefabs stay in one
 * process-wide cache, but expansion runs afresh on each call. A failure returns false and the
 * error text gathers names on its way out.
 */
#include "engine/core/PrefabLibrary.h"

#include <algorithm>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;
using Chain = std::vector<std::string>;

constexpr std::string_view kPrefix = "prefabs/";

PrefabLibrary::Reader& SourceReader() {
    static PrefabLibrary::Reader reader;
    return reader;
}

// Parsed prefab files by name, as written (not yet expanded).
std::map<std::string, Json, std::less<>>& Parsed() {
    static std::map<std::string, Json, std::less<>> parsed;
    return parsed;
}

uint64_t& ParsedVersion() {
    static uint64_t version = 0;
    return version;
}

std::string Label(const Json& object) {
    auto name = object.find("name");
    return name != object.end() && name->is_string() ? name->get<std::string>() : std::string("(unnamed)");
}

// The pointer returned aims into the cache. It stays valid while nested resolves load more
// prefabs, because a std::map does not move its nodes when it grows; the clear in SetReader ends
// it.
const Json* Load(const std::string& use, std::string& error) {
    if (auto it = Parsed().find(use); it != Parsed().end()) return &it->second;
    std::optional<std::string> text = SourceReader() ? SourceReader()(use) : std::nullopt;
    if (!text) return (error = "no prefab \"" + use + "\" (" + use + ".json in the content folder)", nullptr);
    std::string problem;
    std::optional<Json> parsed = BoundedJson::Parse<Json>(*text, problem);
    if (!parsed || !parsed->is_object()) {
        const std::string why = parsed ? "" : ": the text " + problem;
        return (error = "prefab \"" + use + "\" is not a JSON object" + why, nullptr);
    }
    // Only a successful parse gets here. A failed read stores nothing and leaves the version
    // alone, so the next use of that name asks the reader again.
    ++ParsedVersion();
    return &Parsed().emplace(use, std::move(*parsed)).first->second;
}

bool Resolve(const Json& object, Json& out, Chain& chain, std::string& error);

// The `index`-th member of `list` that `matches`, or none.
template <class Match>
Json* NthMatch(Json& list, size_t index, Match matches) {
    for (Json& item : list) {
        // The && lets index count down on matches only: with index 1 the first match is passed
        // over and the second returned.
        if (matches(item) && index-- == 0) return &item;
    }
    return nullptr;
}

bool HasString(const Json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string();
}

void MergeComponents(Json& base, const Json& over) {
    // Counts how many overrides of each type have come by. With base types A, B, A and three
    // overrides of type A, the first lands on item 0, the second on item 2, and the third finds no
    // match and is appended.
    std::map<std::string, size_t> seen;
    for (const Json& component : over) {
        if (!HasString(component, "type")) {
            base.push_back(component);  // the builder says what is wrong with it
            continue;
        }
        const std::string type = component["type"].get<std::string>();
        Json* target =
            NthMatch(base, seen[type]++, [&](const Json& c) { return HasString(c, "type") && c["type"] == type; });
        if (!target) {
            base.push_back(component);
            continue;
        }
        // Overrides member by member, one level deep: a nested object or array replaces the old
        // value whole.
        for (auto it = component.begin(); it != component.end(); ++it) (*target)[it.key()] = it.value();
    }
}

bool Merge(Json& base, const Json& over, Chain& chain, std::string& error);

bool MergeChildren(Json& base, const Json& over, Chain& chain, std::string& error) {
    for (const Json& child : over) {
        Json* target = nullptr;
        if (child.is_object() && child.contains("name")) {
            auto sameName = [&](const Json& c) { return c.is_object() && c.value("name", Json()) == child["name"]; };
            target = NthMatch(base, 0, sameName);
        }
        // A matched child is merged in place unless the override names a prefab of its own; then
        // the resolved prefab replaces the inherited child outright, keeping none of its members.
        if (target && !child.contains("use")) {
            if (!Merge(*target, child, chain, error)) return false;
            continue;
        }
        Json resolved;
        if (!Resolve(child, resolved, chain, error)) return false;
        if (target) {
            *target = std::move(resolved);
        } else {
            base.push_back(std::move(resolved));
        }
    }
    return true;
}

bool Merge(Json& base, const Json& over, Chain& chain, std::string& error) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        Json* mine = base.contains(key) ? &base[key] : nullptr;
        // Skipped so that a merge cannot change which prefab base is marked with; ResolveUse
        // writes that member itself afterwards.
        if (key == "use") continue;
        if (key == "components" && it->is_array() && mine && mine->is_array()) {
            MergeComponents(*mine, *it);
        } else if (key == "children" && it->is_array() && mine && mine->is_array()) {
            if (!MergeChildren(*mine, *it, chain, error)) return false;
        } else if (key == "children" && it->is_array()) {
            // Base has no children array to merge into, so the list is built from an empty one.
            // Assigning it directly would leave any "use" inside these children unexpanded.
            base[key] = Json::array();
            if (!MergeChildren(base[key], *it, chain, error)) return false;
        } else {
            // Also the path for "components" when either side is not an array or base has none:
            // the new value is taken as it stands.
            base[key] = *it;
        }
    }
    return true;
}

std::string ChainText(const Chain& chain, const std::string& last) {
    std::string text;
    for (const std::string& use : chain) text += use + " -> ";
    return text + last;
}

bool ResolveUse(const Json& object, Json& out, Chain& chain, std::string& error) {
    const Json& use = object["use"];
    if (!use.is_string() || !PrefabLibrary::IsPrefabName(use.get<std::string>())) {
        error = "\"use\": " + use.dump() + " is not a prefab name like \"prefabs/cat\"";
        return false;
    }
    const std::string name = use.get<std::string>();
    // The chain holds the prefabs now being resolved, outermost first. If prefabs/a uses
    // prefabs/b, which uses prefabs/a again, the text ends in "prefabs/a -> prefabs/b ->
    // prefabs/a". Without this check the recursion would not end.
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        return (error = "prefabs use each other: " + ChainText(chain, name), false);
    }
    const Json* prefab = Load(name, error);
    if (!prefab) return false;
    chain.push_back(name);
    bool ok = Resolve(*prefab, out, chain, error);
    if (!ok) error = "in " + name + ": " + error;
    // Popped before the merge, because the object's own children lie outside the prefab: one of
    // them may use the same prefab again without counting as a cycle.
    chain.pop_back();
    if (!ok || !Merge(out, object, chain, error)) return false;
    // Overwrites the mark a nested prefab left in out, so an object keeps the name it used
    // directly: if prefabs/a is built on prefabs/b, a user of prefabs/a ends up marked prefabs/a.
    out["use"] = name;
    return true;
}

bool Resolve(const Json& object, Json& out, Chain& chain, std::string& error) {
    if (object.is_object() && object.contains("use")) {
        if (ResolveUse(object, out, chain, error)) return true;
        error = Label(object) + ": " + error;
        return false;
    }
    // With no children array there is nothing to expand, so the value is copied unchanged, even
    // one that is not an object.
    if (!object.is_object() || !object.contains("children") || !object["children"].is_array()) {
        out = object;
        return true;
    }
    // Copied member by member, so that each child is copied once, by its own resolve.
    out = Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != "children") out[it.key()] = it.value();
    }
    out["children"] = Json::array();
    return MergeChildren(out["children"], object["children"], chain, error);
}

}  // namespace

void PrefabLibrary::SetReader(Reader reader) {
    SourceReader() = std::move(reader);
    Parsed().clear();
    ++ParsedVersion();
}

uint64_t PrefabLibrary::Version() { return ParsedVersion(); }

// After a failure out may hold a partly expanded object, so read it only when this returns true.
bool PrefabLibrary::Expand(const Json& description, Json& out, std::string& error) {
    Chain chain;
    return Resolve(description, out, chain, error);
}

std::optional<Json> PrefabLibrary::Find(const std::string& use, std::string& error) {
    Json out;
    // Wrapping the name as an object with just "use" sends it through the same name check, cycle
    // check and marking as a use inside a template.
    if (!Expand(Json{{"use", use}}, out, error)) return std::nullopt;
    return out;
}

bool PrefabLibrary::IsPrefabName(std::string_view use) {
    // Refuses the bare prefix and a trailing slash. The character test below has no dot, so
    // "prefabs/../cat" is refused as well.
    if (!use.starts_with(kPrefix) || use.size() == kPrefix.size() || use.back() == '/') return false;
    if (use.find("//") != std::string_view::npos) return false;
    return std::all_of(use.begin(), use.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '/';
    });
}

}  // namespace Engine
