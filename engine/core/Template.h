#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class GameObject;
class Transform;

// Object trees described as JSON, built through the component registry:
//   {"name": "Level1", "active": true, "tag": "Untagged",
//    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "BoxCollider2D", "size": [1, 1], ...}],
//    "children": [ ...objects... ]}
// Every member but "name" is optional; {"use": "prefabs/cat", ...} starts
// from a prefab (see PrefabLibrary). Fields a component does not list keep
// their defaults; references between objects are names resolved at the end.
class Template final {
public:
    // Builds the tree under `parent` (or as a root of the creation scene). The
    // tree is awoken only once it is complete. On malformed input nothing is
    // left behind and `error` (when given) says what and where.
    static GameObject* Instantiate(const nlohmann::ordered_json& description, Transform* parent = nullptr,
                                   std::string* error = nullptr);
    static GameObject* InstantiateText(std::string_view text, Transform* parent = nullptr,
                                       std::string* error = nullptr);
    enum class SaveForm {
        // What a designer writes: members and fields at their defaults left
        // out, and an object built from a prefab as its "use" and what differs.
        Edited,
        // The tree as built: every member and field, no prefab references.
        Expanded,
    };
    // The description of a tree; components that no template can name are left out.
    static nlohmann::ordered_json Save(const GameObject& root, SaveForm form = SaveForm::Edited);
};

}  // namespace Engine
