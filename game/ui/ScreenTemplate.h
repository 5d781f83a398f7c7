#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace Halvex::Plink {

// Screens (lobby, popups, header) are built from template resources under
// content/ui; this loads one and finds the screen's component on its root.
class ScreenTemplate final {
public:
    ScreenTemplate() = delete;

    // The tree built from `resourcePath` under `parent`; null, with the reason
    // in `error`, when the resource is missing or malformed.
    static Engine::GameObject* Instantiate(std::string_view resourcePath, Engine::Transform* parent,
                                           std::string& error);

    // Reads the template without building it: false, with the file and the
    // reason in `error`, when it is missing, unreadable or not a JSON object.
    static bool Check(std::string_view resourcePath, std::string& error);

    // The screen's component T on the root of the built tree; a tree without
    // one is destroyed again and gives null with the reason.
    template <class T>
    static T* Build(std::string_view resourcePath, Engine::Transform* parent, std::string_view componentName,
                    std::string& error) {
        Engine::GameObject* root = Instantiate(resourcePath, parent, error);
        if (!root) return nullptr;
        T* screen = root->GetComponent<T>();
        if (!screen) {
            Engine::GameObject::Destroy(root);
            error = "\"" + std::string(resourcePath) + "\" has no " + std::string(componentName) + " on its root";
        }
        return screen;
    }
};

}  // namespace Halvex::Plink
