#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

// Shared pieces of templates. An object written {"use": "prefabs/cat", ...}
// starts as the object of that prefab file and its own members override it:
// plain members replace, "components" match by type (the n-th of a type
// overrides the prefab's n-th of that type, others are added) and
// "children" by name (others are added). Prefabs may use prefabs.
class PrefabLibrary final {
public:
    PrefabLibrary() = delete;

    // Where prefab texts come from, by resource path ("prefabs/cat"); the
    // content folder sets it. Setting it forgets the prefabs read so far.
    using Reader = std::function<std::optional<std::string>(std::string_view path)>;
    static void SetReader(Reader reader);

    // `description` with every "use" replaced by its prefab. Each object
    // built from a prefab keeps its "use" member, so the tree knows where it
    // came from. False with the reason, naming the object, when a prefab is
    // missing, malformed, not a plain name or uses itself.
    static bool Expand(const nlohmann::ordered_json& description, nlohmann::ordered_json& out, std::string& error);
    // The expanded description of the prefab `use` names, or none with the reason.
    static std::optional<nlohmann::ordered_json> Find(const std::string& use, std::string& error);
    // Moves on whenever the prefabs read so far change (one is read, or all are
    // forgotten): an expansion made at the same value is still what Expand gives.
    static uint64_t Version();
    // "prefabs/" and then letters, digits, '_', '-' in '/'-separated parts.
    static bool IsPrefabName(std::string_view use);
};

}  // namespace Engine
